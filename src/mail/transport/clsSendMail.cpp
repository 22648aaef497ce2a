#include "mail/transport/clsSendMail.h"

clsSendMail::clsSendMail(QObject *parent) : QObject(parent) {}

clsSendMail::~clsSendMail() = default;
