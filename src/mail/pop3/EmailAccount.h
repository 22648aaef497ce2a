// One row of tab_eMailAccount: a sender identity and the login of one POP3 mailbox.
#pragma once
#include <QString>
#include <QtGlobal>

struct EmailAccount {
    qint64 accountID = 0;
    QString description;
    QString emailName;
    QString emailAddress;
    QString pop3Server;
    QString pop3Account;    // the POP3 login
    // As the row holds it: empty once the password lives in the desktop's secret store; an older
    // archive, or a desktop without a store, keeps it here.
    QString pop3Password;
};

// An entry of the account choices (the mailbox's combo, the options list).
struct EmailAccountEntry {
    qint64 accountID = 0;
    QString description;
    bool descriptionNull = false;
};

// What the mailbox needs to log in.
struct Pop3Login {
    QString server;
    QString login;
    QString password;
};
