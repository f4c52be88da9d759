// A megabyte of text in the design-load field: the time from "Расчет" until
// the failure box stands on the screen, shortened quote and all (the goal is
// under 0.3 s), and, apart, the time the field takes to paste the text. Runs
// the real main window and the real box on the offscreen platform; only the
// modal wait for the user is left out.
//
//   build/bench/window_long_field
#include "ui/UMain.h"
#include "ui/message_box.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QMessageBox>
#include <QPushButton>

#include <benchmark/benchmark.h>

namespace {

const QString &Megabyte() {
    static const QString text = QStringLiteral("1234567890").repeated(100'000);
    return text;
}

// The main window in the given-loads mode, with its failure boxes shown for
// real and counted.
struct TWindowUnderTest {
    int Boxes = 0;
    TFKalvera Window{Services()};
    QLineEdit *DesignLoad = Window.findChild<QLineEdit *>(QStringLiteral("LEqr"));
    QPushButton *Calculate = Window.findChild<QPushButton *>(QStringLiteral("Button1"));

    TWindowUnderTest() {
        Window.show();
        Window.findChild<QCheckBox *>(QStringLiteral("CB1"))->click();
        QGuiApplication::clipboard()->setText(Megabyte());
    }

    TShellServices Services() {
        TShellServices services;
        services.DecimalSymbol = [] { return QStringLiteral(","); };
        services.Beep = [] {};
        services.ShowMessageBox = [this](const TMessageBox &box) {
            const auto dialog = MakeMessageBox(box);
            dialog->show();
            QCoreApplication::processEvents();
            benchmark::DoNotOptimize(dialog->frameGeometry());
            ++Boxes;
        };
        return services;
    }
};

void CalculateWithMegabyteInField(benchmark::State &state) {
    TWindowUnderTest under;
    under.DesignLoad->paste();
    for (auto _ : state) {
        under.Calculate->click();
    }
    if (under.Boxes != static_cast<int>(state.iterations())) {
        state.SkipWithError("the calculation showed no failure box for the long text");
    }
}
BENCHMARK(CalculateWithMegabyteInField)->Unit(benchmark::kMillisecond);

void PasteMegabyteIntoField(benchmark::State &state) {
    TWindowUnderTest under;
    for (auto _ : state) {
        under.DesignLoad->clear();
        under.DesignLoad->paste();
    }
    if (under.DesignLoad->text() != Megabyte()) {
        state.SkipWithError("the field did not take the whole text");
    }
}
BENCHMARK(PasteMegabyteIntoField)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char *argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
