#include "transfer/AddressTests.h"

#include "common/modCommon.h"
#include "mail/transport/clsSendMail.h"

AddressTests::AddressTests() = default;
AddressTests::~AddressTests() = default;

bool AddressTests::IsMalformed(const QString &address)
{
    const bool rulesPass = modCommon::TestEmailAddress(address);
    if (!m_mailer)
        m_mailer = std::make_unique<clsSendMail>();
    // Both tests run for every address, whatever the first answers.
    const bool clientPasses = m_mailer->IsValidEmailAddress(address);
    return !rulesPass || !clientPasses;
}
