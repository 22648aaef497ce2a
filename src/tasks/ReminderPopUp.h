// A reminder's pop-up is known only as an open window: one of the pop-up's name whose id member
// holds the reminder's id.
#pragma once
#include "platform/ui/Forms.h"

template <class W, class Id>
bool IsReminderShown(const QString &name, Id W::*idMember, qint64 id)
{
    for (Form *form : Forms::list()) {
        if (form->name() == name && !form->isUnloading() && static_cast<W *>(form)->*idMember == id)
            return true;
    }
    return false;
}
