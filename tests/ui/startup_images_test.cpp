// Start-up decodes no image: building and showing the main window, as the
// program does, reads no PNG, decompresses no resource and loads no image
// format plugin. The PNG and zstd libraries are linked into Qt and always
// mapped, so the test counts their use instead: this program defines the
// decoders' entry points, which the dynamic linker binds Qt's calls to, and
// passes each call on to the library.
#include "ui/UAbout.h"
#include "ui/UMain.h"
#include "ui/window_font.h"
#include "ui/window_style.h"
#include "watchdog.h"

#include <QFile>
#include <QGroupBox>
#include <QStyleFactory>
#include <QtTest>

#include <dlfcn.h>

#include <atomic>
#include <cstddef>

namespace {

std::atomic<int> pngReads{0};
std::atomic<int> zstdDecompressions{0};

template <typename Function> Function *Next(const char *name) {
    return reinterpret_cast<Function *>(dlsym(RTLD_NEXT, name));
}

// Whether an image format plugin (Qt's imageformats folder) is loaded.
bool ImagePluginLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains("/imageformats/");
}

} // namespace

extern "C" {

// libpng's png_create_read_struct and zstd's ZSTD_decompress, with their
// pointer parameters as void pointers.
using TPngCreateRead = void *(const char *, void *, void *, void *);
void *png_create_read_struct(const char *version, void *error, void *onError, void *onWarning) {
    ++pngReads;
    static TPngCreateRead *next = Next<TPngCreateRead>("png_create_read_struct");
    return next(version, error, onError, onWarning);
}

using TZstdDecompress = std::size_t(void *, std::size_t, const void *, std::size_t);
std::size_t ZSTD_decompress(void *destination, std::size_t capacity, const void *source,
                            std::size_t size) {
    ++zstdDecompressions;
    static TZstdDecompress *next = Next<TZstdDecompress>("ZSTD_decompress");
    return next(destination, capacity, source, size);
}
}

class TStartUpImagesTest : public QObject {
    Q_OBJECT

    TWatchdog watchdog_;

  private slots:
    void init() { watchdog_.Arm(); }
    void cleanup() { watchdog_.Disarm(); }

    // First, before any picture is cached: the main window as main.cpp shows it.
    void showingTheMainWindowDecodesNoImage() {
        QApplication::setStyle(new TWindowStyle);
        QApplication::setFont(UiFont());
        {
            TFKalvera window;
            TFAbout about(&window);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QCoreApplication::processEvents();
        }
        QCOMPARE(pngReads.load(), 0);
        QCOMPARE(zstdDecompressions.load(), 0);
        QVERIFY(!ImagePluginLoaded());
    }

    // The counters see what the window avoids: Fusion's own group box frame
    // is a PNG read when a box is first drawn.
    void plainFusionReadsAPngForAGroupBox() {
        QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"));
        QVERIFY(fusion != nullptr);
        QGroupBox box(QStringLiteral("Исходные данные"));
        box.setStyle(fusion);
        box.resize(200, 100);
        const int before = pngReads.load();
        box.grab();
        QVERIFY(pngReads.load() > before);
        delete fusion;
    }
};

QTEST_MAIN(TStartUpImagesTest)
#include "startup_images_test.moc"
