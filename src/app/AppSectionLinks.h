// The links of the contact windows and the composer to the sections above them, as app opens them.
#pragma once
#include "shell/SectionLinks.h"

class AppSectionLinks final : public SectionLinks
{
public:
    void OpenStoredEmail(qint64 folderId, qint64 emailId) override;
    void NewEmailTo(const std::function<QString()> &addresses) override;
    void NewContactSale() override;
    void EditContactSale(qint64 saleId) override;
    void OpenTask(qint32 taskId) override;
    void RefreshOutbox() override;
};
