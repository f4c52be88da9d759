// The main window of Kalvera: the inputs of one rafter calculation (fourteen
// labelled fields, the given-loads check box, the timber grade), the design
// scheme, and the report box the calculation writes into; above this client
// area (650 x 415), the menu bar with the file, calculation and help menus,
// and under it, after a calculation that has any, its warnings.
//
// The controls come from UMain.ui and keep their layout names (LEA, CB1,
// Report, ...).
// Everything it needs from the desktop (decimal symbol, beep, message boxes)
// goes through TShellServices.
#pragma once

#include "calc/request.h"
#include "report/sheet.h"
#include "ui/report_box.h"
#include "ui/shell_services.h"
#include "ui_UMain.h"

#include <QWidget>

#include <array>
#include <optional>
#include <string>
#include <vector>

class TFKalvera : public QWidget, private Ui::TFKalvera {
    Q_OBJECT

  public:
    explicit TFKalvera(TShellServices services = {}, QWidget *parent = nullptr);

  private:
    // Writes the default snow safety factor, 1.6, with the current decimal symbol.
    void FormCreate();
    // Shared by the twelve number fields: digits and backspace pass, "," and
    // "." become the decimal symbol, everything else is dropped with a beep.
    void LEYfKeyPress(QChar &Key);
    // Switches between assembled loads (CB1 clear) and given loads (CB1 ticked).
    void CB1Click();
    void Button1Click();
    // "Расчет": calculates from the fields, writes the report and the sheet;
    // false after a message (the sheet then stays the previous one).
    bool CalculateFromFields();
    void Button2Click();
    // Selects the lightest standard section for the current inputs; once the
    // user applies one, writes its sizes into LEStrB and LEStrH and calculates.
    void ActionSelectSectionClick();
    // Calculate from the fields as "Расчет" does, then save or print the sheet;
    // after a message nothing is saved or printed. A save that fails shows
    // why and opens the save dialog again at the same folder and name.
    void SaveSheetClick();
    void PrintSheetClick();
    // "Сведения для листа…": the title block's texts, kept for the next run.
    void SheetInfoClick();

    // Under the client area, never inside it: the calculation's warnings in
    // red, one a line, announced to screen readers; hidden when there are none.
    void ShowWarnings(const std::vector<std::string> &texts);

    kalvera::TRafterRequest GatherRequest() const;
    TLabeledEdit *FieldEdit(kalvera::TInputField field) const;

    TShellServices services_;
    std::optional<TRichEditReportBox> reportBox_; // on Report, once the controls exist
    std::array<TLabeledEdit *, kalvera::kInputFieldCount> fieldEdits_{};
    // The sheet of the report on the screen, from its inputs as they were run.
    std::optional<kalvera::TSheet> sheet_;
    // The title block's texts, asked for in "Сведения для листа…" and kept
    // between runs; read from the settings when first needed, not at start-up.
    const kalvera::TSheetParticulars &Particulars();
    std::optional<kalvera::TSheetParticulars> particulars_;
    QString saveFolder_; // where the last sheet was saved
};

// The one main window, set by start-up for as long as the window lives.
extern TFKalvera *FKalvera;
