// The section-selection window: every standard section tried for the main
// window's inputs, those that pass both checks first (lightest first, the
// proposal selected), then those that fail, greyed, with why; the section
// typed in the main window and the slender ones (h/b > 4) marked. A
// smallest thickness, remembered between runs, re-runs the selection; so is
// the window's size.
//
// It shows what SelectSection gives and reports which row the user chose;
// the main window writes the chosen sizes into its fields. Applying a
// section that fails asks first.
// Keyboard: the table takes the arrows, Enter applies, Escape cancels,
// Alt+П applies, Alt+С returns to the table, Alt+Т goes to the thickness.
#pragma once

#include "calc/request.h"
#include "calc/section_selection.h"
#include "ui_USection.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class TFSection : public QDialog, private Ui::TFSection {
    Q_OBJECT

  public:
    // Asked before a failing section is applied: true applies it.
    using TConfirmSeam = std::function<bool(const QString &question)>;

    // `selection` is SelectSection's for `request` with RememberedOptions().
    // `smallestWidth`, the element's own smallest thickness when it has one,
    // else the remembered one.
    TFSection(const kalvera::TRafterRequest &request, const kalvera::TSelection &selection,
              const QString &decimalSymbol, QWidget *parent = nullptr,
              std::optional<int> smallestWidth = std::nullopt);

    // The options of the last selection the user made: the smallest thickness.
    static kalvera::TSelectionOptions RememberedOptions();

    // The smallest thickness the selection shows now.
    int SmallestWidth() const;

    // The section of the selected row; none when the table holds no row.
    std::optional<kalvera::TSection> ChosenSection() const;

    // Replaces the question box (tests answer it without a modal loop).
    void SetConfirmSeam(TConfirmSeam seam) { confirm_ = std::move(seam); }

    void done(int result) override;

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    struct TRow {
        kalvera::TSection Section;
        bool Passes = false;
        bool Ran = false; // its calculation did not stop
        QString Verdict;  // why it fails; empty for a passing one
    };

    // A remembered size within the available screen, and no smaller than the
    // window's controls need.
    QSize RememberedSizeOnScreen(QSize remembered, const QWidget *owner) const;
    void ShowSelection(const kalvera::TSelection &selection);
    void ShowFailure(const QString &message);
    void Reselect(int smallestWidth);
    void AddRow(const kalvera::TCandidate &candidate);
    void ApplyClick();

    kalvera::TRafterRequest request_;
    QString decimalSymbol_;
    std::optional<kalvera::TSection> current_; // the section typed in the main window
    std::vector<TRow> rows_;                   // one per table row
    TConfirmSeam confirm_;
};
