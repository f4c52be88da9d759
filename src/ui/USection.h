// The section-selection window: the standard sections that pass both checks
// for the main window's inputs, lightest first, the proposal selected; or,
// when none passes, the one that comes closest.
//
// It only shows a TSelection the core has made and reports which row the
// user chose; the main window writes the chosen sizes into its fields.
// Keyboard: the table takes the arrows, Enter applies, Escape cancels,
// Alt+П applies and Alt+С returns to the table.
#pragma once

#include "calc/section_selection.h"
#include "ui_USection.h"

#include <QDialog>

#include <optional>
#include <vector>

class TFSection : public QDialog, private Ui::TFSection {
    Q_OBJECT

  public:
    TFSection(const kalvera::TSelection &selection, const QString &decimalSymbol,
              QWidget *parent = nullptr);

    // The section of the selected row; none when the table holds no row.
    std::optional<kalvera::TSection> ChosenSection() const;

  private:
    void AddRow(const kalvera::TCandidate &candidate, const QString &decimalSymbol);

    std::vector<kalvera::TSection> rowSections_; // the section of each table row
};
