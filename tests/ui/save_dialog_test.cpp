// The save dialog of the calculation sheet: Qt's own dialog in Russian (its
// headings, file types and sizes) under an English system locale, opened at
// the proposed folder and name, with no column cut at its default size.
#include "ui/file_list_texts.h"
#include "ui/qt_translations.h"
#include "ui/sheet_output.h"
#include "ui/shell_services.h"
#include "watchdog.h"

#include <QAbstractProxyModel>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

namespace {

// Builds the save dialog over a temporary folder with known contents and inspects the widgets
// inside it: the start folder and name, the side list, and the file table's texts and column
// widths. Set-up installs the translations and Russian formats once, then creates one subfolder
// and one 5000-byte PDF, which later tests count and read back. Size texts and the system's
// decimal symbol are also checked without a dialog. This pattern finds any Latin letter left in a
// text that should be Russian.
const QRegularExpression kLatin(QStringLiteral("[A-Za-z]"));

} // namespace

class TSaveDialogTest : public QObject {
    Q_OBJECT

    TWatchdog watchdog_;
    // A member rather than a local, so the translator stays alive for all the tests after
    // initTestCase installs it.
    TQtTranslations translations_;
    // QTemporaryDir removes the folder and its contents when the test object is destroyed.
    QTemporaryDir folder_;

  private slots:
    void initTestCase() {
        QVERIFY(translations_.Install());
        UseRussianFormatsForQtTexts();
        QVERIFY(folder_.isValid());
        QVERIFY(QDir(folder_.path()).mkdir(QStringLiteral("Проект")));
        // The file is closed, and its bytes written out, when this local goes out of scope, so
        // later tests see the full size.
        QFile file(folder_.filePath(QStringLiteral("старый расчет.pdf")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(5000, 'x'));
    }
    void init() { watchdog_.Arm(); }
    void cleanup() { watchdog_.Disarm(); }

    void opensAtTheProposedFolderAndName() {
        const QString proposed = folder_.filePath(QStringLiteral("кровля.pdf"));
        const auto dialog = MakeSaveDialog(nullptr, proposed);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Сохранить расчет в PDF"));
        // Canonical paths are compared because the temporary folder may be reached through a
        // symbolic link, which would make equal folders differ as text.
        QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(folder_.path()).canonicalPath());
        // fileNameEdit is the object name inside Qt's own dialog, as are sidebar and treeView
        // below. A native dialog would have no such children, hence the option checked at the end.
        QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text(),
                 QStringLiteral("кровля.pdf"));
        QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
    }

    // A folder that is gone (or a path typed wrong) opens the dialog at its
    // nearest existing parent, the name kept.
    void aMissingFolderOpensAtItsNearestParent_data() {
        QTest::addColumn<QString>("proposed"); // under the test's folder
        QTest::addColumn<QString>("opened");
        QTest::newRow("one level gone") << "нет/кровля.pdf"
                                        << "";
        QTest::newRow("three levels gone") << "нет/и нет/совсем/кровля.pdf"
                                           << "";
        // The path exists up to the PDF, but a file can't be opened as a folder, so the dialog
        // goes one step higher.
        QTest::newRow("a file on the way") << "старый расчет.pdf/кровля.pdf"
                                           << "";
        // Only the missing part is dropped: "Проект/нет" falls back to "Проект", not to the test's
        // folder.
        QTest::newRow("inside an existing folder") << "Проект/нет/кровля.pdf"
                                                   << "Проект";
    }
    void aMissingFolderOpensAtItsNearestParent() {
        QFETCH(QString, proposed);
        QFETCH(QString, opened);
        const auto dialog = MakeSaveDialog(nullptr, folder_.filePath(proposed));
        QCOMPARE(QDir(dialog->directory()).canonicalPath(),
                 QDir(folder_.filePath(opened)).canonicalPath());
        QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text(),
                 QStringLiteral("кровля.pdf"));
    }

    void thePlacesOnTheLeftAreNotCut() {
        const auto dialog = MakeSaveDialog(nullptr, folder_.filePath(kProposedSheetName));
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        auto *places = dialog->findChild<QListView *>(QStringLiteral("sidebar"));
        QVERIFY(places);
        // With no rows the loop below would pass without checking anything.
        QVERIFY(places->model()->rowCount() > 0);
        for (int row = 0; row < places->model()->rowCount(); ++row) {
            const QModelIndex place = places->model()->index(row, 0);
            const QRect shown = places->visualRect(place);
            // The first condition compares the width an entry wants with the width on view, the
            // second where it is really drawn. right() is the last pixel inside the rectangle, so
            // it must be strictly less than the width.
            QVERIFY2(places->sizeHintForIndex(place).width() <= places->viewport()->width() &&
                         shown.right() < places->viewport()->width(),
                     qPrintable(place.data().toString()));
        }
        dialog->close();
    }

    void everyTextIsRussianAndNoColumnIsCut() {
        const auto dialog = MakeSaveDialog(nullptr, folder_.filePath(kProposedSheetName));
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        auto *list = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
        QVERIFY(list);
        // The list shows the file model through the dialog's proxy.
        auto *proxy = qobject_cast<QAbstractProxyModel *>(list->model());
        QVERIFY(proxy);
        auto *files = qobject_cast<QFileSystemModel *>(proxy->sourceModel());
        QVERIFY(files);
        const QAbstractItemModel *model = proxy;
        // Rows and columns are read through the proxy, so the folder's index from the file model
        // has to be mapped into it first.
        const QModelIndex root = proxy->mapFromSource(files->index(folder_.path()));
        // QFileSystemModel reads folders in the background, so the count is polled until both
        // entries have arrived.
        QTRY_COMPARE(model->rowCount(root), 2); // the folder and the PDF

        QHeaderView *header = list->header();
        int shown = 0;
        for (int column = 0; column < header->count(); ++column) {
            if (header->isSectionHidden(column))
                continue;
            const QString heading = model->headerData(column, Qt::Horizontal).toString();
            QVERIFY2(!heading.contains(kLatin), qPrintable(heading));
            QVERIFY2(header->sectionSize(column) >= header->sectionSizeHint(column),
                     qPrintable(heading));
            shown += header->sectionSize(column);
            // Each entry's text fits its column.
            for (int row = 0; row < model->rowCount(root); ++row) {
                const QModelIndex index = model->index(row, column, root);
                const QString text = index.data().toString();
                // The first column also draws an icon before the name, so its width is added
                // there.
                const int needed = list->fontMetrics().horizontalAdvance(text) +
                                   (column == 0 ? list->iconSize().width() : 0);
                QVERIFY2(needed < header->sectionSize(column), qPrintable(text));
                // Sizes, types and dates: Russian words, "PDF" aside.
                QVERIFY2(column == 0 ||
                             !QString(text).remove(QStringLiteral("PDF")).contains(kLatin),
                         qPrintable(text));
            }
        }
        // Columns that each fit their text could still together run past the view and need
        // scrolling, so their sum is checked too.
        QVERIFY2(shown <= list->viewport()->width(),
                 qPrintable(QStringLiteral("%1 > %2").arg(shown).arg(list->viewport()->width())));
        // Looks an entry up by name through the file model and takes only its row in the proxy, so
        // the result doesn't depend on the sort order.
        const auto shownText = [&](const QString &name, int column) {
            const QModelIndex entry = proxy->mapFromSource(files->index(folder_.filePath(name)));
            return model->index(entry.row(), column, root).data().toString();
        };
        QCOMPARE(shownText(QStringLiteral("Проект"), 2), QStringLiteral("Папка"));
        QCOMPARE(shownText(QStringLiteral("Проект"), 1), QString());
        // 5000 / 1024 is 4.88, shown with one decimal and a Russian comma.
        QCOMPARE(shownText(QStringLiteral("старый расчет.pdf"), 1), QStringLiteral("4,9 КБ"));
        QCOMPARE(shownText(QStringLiteral("старый расчет.pdf"), 2), QStringLiteral("Документ PDF"));
        dialog->close();
    }

    void fileSizes_data() {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty") << qint64(0) << "0 байт";
        // Below 1024 the size is an exact count without decimals; the thousands are set apart by a
        // no-break space.
        QTest::newRow("bytes") << qint64(1023) << "1\u00A0023 байт";
        QTest::newRow("one kilobyte") << qint64(1024) << "1,0 КБ";
        QTest::newRow("a sheet") << qint64(48'213) << "47,1 КБ";
        // 1 048 556 bytes are 1023.98 KB, which would round to 1024,0 КБ, so the size moves on to
        // the next unit.
        QTest::newRow("rounds up into the next unit") << qint64(1024 * 1024 - 20) << "1,0 МБ";
        QTest::newRow("megabytes") << qint64(3) * 1024 * 1024 << "3,0 МБ";
        // The leading qint64 makes the whole product 64-bit; 5 * 1024^3 wouldn't fit in an int.
        QTest::newRow("gigabytes") << qint64(5) * 1024 * 1024 * 1024 << "5,0 ГБ";
        // 3 * 2^50 bytes are 3072 TB. Terabytes are the last unit, so the number grows instead.
        QTest::newRow("beyond terabytes") << (qint64(3) << 50) << "3\u00A0072,0 ТБ";
    }
    void fileSizes() {
        QFETCH(qint64, bytes);
        QFETCH(QString, shown);
        QCOMPARE(FileSizeText(bytes), shown);
    }

    // Qt's formats turn Russian; the symbol numbers are read and written with
    // stays the system's ("." under this English locale).
    void decimalSymbolStaysTheSystems() {
        // QLocale() gives the application's default locale, turned Russian in initTestCase, while
        // QLocale::system() still describes the desktop. The two must stay apart here.
        QCOMPARE(QLocale().language(), QLocale::Russian);
        QCOMPARE(SystemDecimalSymbol(), QStringLiteral("."));
        QCOMPARE(SystemDecimalSymbol(), QLocale::system().decimalPoint());
    }
};

QTEST_MAIN(TSaveDialogTest)
#include "save_dialog_test.moc"
