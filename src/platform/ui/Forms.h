// The registry of open windows. Each window class has one default instance, created and
// loaded on first use: Forms::get<frmContactList>() is how the program reaches a window, so
// calling into a closed window loads it again. The reminder pop-ups are the exception: each
// Forms::createNew<frmAlarm>() is a new window. Every loaded window, default or not, stays in the
// list of open windows, in load order, until it is unloaded or the user closes it.
#pragma once
#include "platform/ui/Form.h"

#include <QList>
#include <QString>
#include <memory>
#include <type_traits>
#include <typeinfo>

class QMdiArea;

class Forms
{
public:
    // The default instance of F, loaded on first use. A section view becomes visible as soon as
    // it is loaded; any other window stays hidden until shown. When the load handler throws, the
    // window is discarded (nothing stays registered) and the error goes on to the caller.
    template <class F>
    static F *get()
    {
        static_assert(std::is_base_of_v<Form, F>, "windows derive from Form");
        if (Form *open = findDefault(typeid(F)))
            return static_cast<F *>(open);
        return static_cast<F *>(load(std::make_unique<F>(), true));
    }

    // The same, but a window created now first gets what its opener hands it (beforeLoad runs
    // on the new window before its load handler); an open window is returned as it is.
    template <class F, class Init>
    static F *get(Init &&beforeLoad)
    {
        static_assert(std::is_base_of_v<Form, F>, "windows derive from Form");
        if (Form *open = findDefault(typeid(F)))
            return static_cast<F *>(open);
        auto form = std::make_unique<F>();
        beforeLoad(*form);
        return static_cast<F *>(load(std::move(form), true));
    }

    // A new, loaded instance of a window that may be open several times at once.
    template <class F>
    static F *createNew()
    {
        static_assert(std::is_base_of_v<Form, F>, "windows derive from Form");
        return static_cast<F *>(load(std::make_unique<F>(), false));
    }

    // True when an open window has exactly this name (letter case counts).
    static bool isLoaded(const QString &name);
    // The first open window of this name, in load order; nullptr when none.
    static Form *find(const QString &name);
    // The open windows in the order they were loaded.
    static QList<Form *> list();

    // Unloads every open window except those named `except`, in load order, without asking
    // their closing questions.
    static void unloadAll(const QString &except = QStringLiteral("frmMain"));

    // The main window's MDI area, home of the section views. Without one (tests of a single
    // window) a section view is a top-level window, still shown when loaded.
    static void setMdiArea(QMdiArea *area);
    static QMdiArea *mdiArea();

private:
    friend class Form;
    static Form *findDefault(const std::type_info &type);
    static Form *load(std::unique_ptr<Form> form, bool defaultInstance);
    static void forget(Form *form);
};
