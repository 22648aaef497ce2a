// The text import's tests: a program directory with a fresh archive, scripted boxes and file
// dialogs, the import window open, and files written to load into its grid.
#pragma once
#include "CommonDialogScript.h"
#include "MsgBoxScript.h"
#include "ProgramDirFixture.h"
#include "platform/ArchiveQuery.h"
#include "platform/ui/Forms.h"
#include "transfer/ProgressPump.h"
#include "transfer/SpreadGrid.h"
#include "transfer/SpreadModel.h"
#include "transfer/frmContactImport.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>
#include <optional>

class ImportFixture
{
public:
    ImportFixture()
    {
        dir.openArchive();
        window = Forms::get<frmContactImport>();
    }
    ~ImportFixture()
    {
        ProgressPump::SetEveryRowForTests({});
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    template <class W>
    W *control(const char *name) const
    {
        W *w = window->findChild<W *>(QLatin1String(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    // No box or dialog came up that the test did not script.
    void verifyNoUnexpected() const
    {
        QVERIFY2(boxes.unexpected().isEmpty(), qPrintable(boxes.unexpected().join(u'|')));
        QVERIFY2(dialogs.unexpected().isEmpty(), qPrintable(dialogs.unexpected().join(u'|')));
    }
    SpreadModel *cells() const { return window->fpSpread1->cells(); }

    // Loads the text through "Sfoglia..." with the separator chosen (0 tab, 1 ";", 2 ",").
    void load(const QByteArray &bytes, int separator = 1)
    {
        const QString path = dir.file(QStringLiteral("import-%1.txt").arg(++files));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        file.close();
        control<QRadioButton>(QStringLiteral("optFileType(%1)").arg(separator).toLatin1().constData())->setChecked(true);
        dialogs.answerPath(path);
        control<QPushButton>("cmdBrowse")->click();
    }
    // Maps the columns as the field dialog would leave them.
    void map(const QList<QPair<int, QString>> &fields)
    {
        for (const auto &[column, key] : fields) {
            cells()->SetTag(column, key);
            cells()->SetCaption(column, key);
        }
    }
    void start(const QString &newSource = QStringLiteral("Fiera"))
    {
        control<QLineEdit>("txtContactSource")->setText(newSource);
        control<QPushButton>("cmdStart")->click();
    }

    static QVariant scalar(const QString &sql)
    {
        ArchiveConnection cn;
        ArchiveQuery q(cn, sql);
        return q.next() ? q.value(0) : QVariant();
    }
    static void exec(const QString &sql)
    {
        ArchiveConnection cn;
        ArchiveExec(cn, sql);
    }
    static QStringList column(const QString &sql)
    {
        ArchiveConnection cn;
        ArchiveQuery q(cn, sql);
        QStringList values;
        while (q.next())
            values << (q.isNull(0) ? QStringLiteral("<null>") : q.value(0).toString());
        return values;
    }

    ProgramDirFixture dir;
    MsgBoxScript boxes;
    CommonDialogScript dialogs;
    frmContactImport *window = nullptr;
    int files = 0;
};
