// Qt's own texts speak Russian once the translations are installed: the
// standard buttons and the fields' context menus. The catalogue is opened at
// the first text asked of it, which building and showing the main window
// never asks for.
#include "ui/UMain.h"
#include "ui/qt_translations.h"

#include <QLineEdit>
#include <QMenu>
#include <QtTest>

class TQtTranslationsTest : public QObject {
    Q_OBJECT

  private slots:
    void qtTextsTurnRussian_data() {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("russian");
        QTest::newRow("standard button") << "QPlatformTheme"
                                         << "Cancel"
                                         << "Отмена";
        QTest::newRow("field context menu") << "QLineEdit"
                                            << "&Paste"
                                            << "В&ставить";
        QTest::newRow("file dialog") << "QFileDialog"
                                     << "File &name:"
                                     << "&Имя файла:";
    }
    void qtTextsTurnRussian() {
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(QString, russian);
        const QByteArray contextBytes = context.toUtf8();
        const QByteArray sourceBytes = source.toUtf8();
        QCOMPARE(QCoreApplication::translate(contextBytes, sourceBytes), source);
        TQtTranslations translator;
        QVERIFY(translator.Install());
        QCOMPARE(QCoreApplication::translate(contextBytes, sourceBytes), russian);
        QCoreApplication::removeTranslator(&translator);
    }

    void fieldContextMenuIsRussian() {
        TQtTranslations translator;
        QVERIFY(translator.Install());
        QLineEdit edit;
        std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QStringList texts;
        for (const QAction *action : menu->actions()) {
            texts << action->text();
        }
        // Each item carries its shortcut after a tab: "В&ставить\tCtrl+V".
        const QString shown = texts.join(u'|');
        QVERIFY2(shown.contains(QStringLiteral("В&ставить")), qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral("&Копировать")), qPrintable(shown));
        QCoreApplication::removeTranslator(&translator);
    }

    void openedOnlyAtTheFirstTextAskedFor() {
        // As at start-up: the layout direction is fixed before the
        // translations come, and the main window is built and painted.
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        TQtTranslations translator;
        QVERIFY(translator.Install());
        {
            TFKalvera window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QCoreApplication::processEvents();
        }
        QVERIFY(!translator.Opened());
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
        QVERIFY(translator.Opened());
    }
};

QTEST_MAIN(TQtTranslationsTest)
#include "qt_translations_test.moc"
