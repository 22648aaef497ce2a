#include "platform/ui/Forms.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace {
struct Entry {
    QPointer<Form> form;
    bool defaultInstance = true;
};

// In load order. A window deleted behind the registry's back (its parent went away) leaves a
// null pointer that the next look-up drops.
QList<Entry> &entries()
{
    static QList<Entry> all;
    return all;
}

QPointer<QMdiArea> g_mdiArea;

void dropDeleted()
{
    entries().removeIf([](const Entry &entry) { return entry.form.isNull(); });
}
} // namespace

Form *Forms::load(std::unique_ptr<Form> owned, bool defaultInstance)
{
    // Registered before its load handler runs, so that the handler (and whatever it calls)
    // already finds the window open instead of loading a second one.
    Form *form = owned.release();
    entries().append({form, defaultInstance});
    if (form->isMdiChild() && g_mdiArea) {
        QMdiSubWindow *sub = g_mdiArea->addSubWindow(form);
        sub->hide();
    }
    try {
        form->Form_Load();
    } catch (...) {
        forget(form);
        form->m_unloading = true;
        QWidget *shown = form->frame();
        shown->hide();
        shown->deleteLater();
        throw;
    }
    if (form->isMdiChild())
        form->Show();
    return form;
}

Form *Forms::findDefault(const std::type_info &type)
{
    for (const Entry &entry : std::as_const(entries())) {
        Form *form = entry.form.data();
        if (form && entry.defaultInstance && !form->isUnloading() && typeid(*form) == type)
            return form;
    }
    return nullptr;
}

void Forms::forget(Form *form)
{
    entries().removeIf([form](const Entry &entry) { return entry.form.isNull() || entry.form == form; });
}

bool Forms::isLoaded(const QString &name)
{
    return find(name) != nullptr;
}

Form *Forms::find(const QString &name)
{
    for (Form *form : list()) {
        if (form->objectName() == name)
            return form;
    }
    return nullptr;
}

QList<Form *> Forms::list()
{
    dropDeleted();
    QList<Form *> open;
    for (const Entry &entry : std::as_const(entries()))
        open.append(entry.form.data());
    return open;
}

void Forms::unloadAll(const QString &except)
{
    // An unload handler may unload other windows itself; those are skipped here.
    QList<QPointer<Form>> snapshot;
    for (Form *form : list())
        snapshot.append(form);
    for (const QPointer<Form> &form : snapshot) {
        if (form && form->objectName() != except)
            form->Unload();
    }
}

void Forms::setMdiArea(QMdiArea *area)
{
    g_mdiArea = area;
}

QMdiArea *Forms::mdiArea()
{
    return g_mdiArea.data();
}
