// A megabyte of text in the design-load field: the time from "Расчет" until
// the failure box stands on the screen, shortened quote and all (the goal is
// under 0.3 s); apart, the time the field takes to paste the text and the
// time the box takes to open its details on the whole message. Runs
// the real main window and the real box on the offscreen platform; only the
// modal wait for the user is left out.
//
//   build/bin/window_long_field
#include "ui/UMain.h"
#include "ui/message_box.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>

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

// The failure box's details opened on the whole megabyte message.
void ShowDetailsOfMegabyteFailure(benchmark::State &state) {
    const TMessageBox box =
        FailureBox(u'\'' + Megabyte() + QStringLiteral("' is not a valid floating point value"));
    for (auto _ : state) {
        const auto dialog = MakeMessageBox(box);
        dialog->show();
        auto *details = dialog->findChild<QTextEdit *>();
        QAbstractButton *showDetails = nullptr;
        for (QAbstractButton *button : dialog->buttons()) {
            if (dialog->buttonRole(button) == QMessageBox::ActionRole) {
                showDetails = button;
            }
        }
        if (!details || !showDetails) {
            state.SkipWithError("the box has no details");
            break;
        }
        showDetails->click();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(details->grab());
    }
}
BENCHMARK(ShowDetailsOfMegabyteFailure)->Unit(benchmark::kMillisecond);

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
