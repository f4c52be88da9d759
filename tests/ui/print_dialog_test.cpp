// Printing from the window: the print library is loaded on first use and
// shows Qt's print dialog, in Russian; a cancelled dialog is no failure.
#include "calc/calculation.h"
#include "report/recording_report_box.h"
#include "report/sheet_builder.h"
#include "ui/qt_translations.h"
#include "ui/sheet_output.h"

#include <QDialog>
#include <QTimer>
#include <QtTest>

#include <dlfcn.h>

class TPrintDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void cancelledPrintDialogPrintsNothing() {
        QVERIFY(dlopen("libQt6PrintSupport.so.6", RTLD_NOLOAD | RTLD_LAZY) == nullptr);
        TQtTranslations translator;
        QVERIFY(translator.Install());

        kalvera::TRafterRequest request = kalvera::DefaultRequest(",");
        const kalvera::TCalculationOutcome outcome = kalvera::Calculate(request);
        const kalvera::TSheet sheet = kalvera::BuildSheet(
            request, std::get<kalvera::TCalculation>(outcome), {2026, 1, 2, 3, 4});

        QWidget parent;
        parent.show();
        QString dialogClass;
        QString title;
        QTimer::singleShot(0, &parent, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            QVERIFY(modal != nullptr);
            dialogClass = QString::fromLatin1(modal->metaObject()->className());
            title = modal->windowTitle();
            qobject_cast<QDialog *>(modal)->reject();
        });
        QString error;
        QVERIFY(PrintSheetInDialog(sheet, &parent, error));
        QVERIFY(error.isEmpty());
        QCOMPARE(dialogClass, QStringLiteral("QPrintDialog"));
        QCOMPARE(title, QStringLiteral("Печать"));
        QVERIFY(dlopen("libQt6PrintSupport.so.6", RTLD_NOLOAD | RTLD_LAZY) != nullptr);
        QCoreApplication::removeTranslator(&translator);
    }
};

QTEST_MAIN(TPrintDialogTest)
#include "print_dialog_test.moc"
