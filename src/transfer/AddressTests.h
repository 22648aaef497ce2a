// The e-mail check's verdict on one address: malformed when either the program's address rules
// (modCommon::TestEmailAddress) or the SMTP client's check (clsSendMail::IsValidEmailAddress)
// refuses it. One SMTP client object serves a whole run: made at the first address, released
// with this object. Neither test touches the network.
#pragma once
#include <QString>
#include <memory>

class clsSendMail;

class AddressTests
{
public:
    AddressTests();
    ~AddressTests();
    AddressTests(const AddressTests &) = delete;
    AddressTests &operator=(const AddressTests &) = delete;

    bool IsMalformed(const QString &address);

private:
    std::unique_ptr<clsSendMail> m_mailer;
};
