// The main window of Kalvera: the inputs of one rafter calculation (fourteen
// labelled fields, the given-loads check box, the timber grade), the design
// scheme, and the report box the calculation writes into; above this client
// area (650 x 415), the menu bar with the file, calculation and help menus,
// and under it, after a calculation that has any, its warnings.
//
// Beside the client area, to its right and as high, the element list of the
// project the window holds (ui/element_panel.h): a roof's rafters, each its
// mark (the title block's element mark) and its texts. Choosing an element
// puts its texts into the fields; "Расчет" (and leaving the element, and
// saving) stores the fields into it, so that nothing typed is lost. The
// title names the project and marks unsaved changes:
//   "Кальвера 1.0.1"                       no project file, nothing changed
//   "Новый проект* — Кальвера 1.0.1"       no project file, changed
//   "Дом на Садовой.kalvera* — Кальвера 1.0.1"
//
// The controls come from UMain.ui and keep their layout names (LEA, CB1,
// Report, ...).
// Everything it needs from the desktop (decimal symbol, beep, message boxes)
// goes through TShellServices.
#pragma once

#include "calc/request.h"
#include "project/project.h"
#include "report/element_verdict.h"
#include "report/sheet.h"
#include "ui/report_box.h"
#include "ui/shell_services.h"
#include "ui_UMain.h"

#include <QStringList>
#include <QWidget>

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

class TElementPanel;

class TFKalvera : public QWidget, private Ui::TFKalvera {
    Q_OBJECT

  public:
    explicit TFKalvera(TShellServices services = {}, QWidget *parent = nullptr);

    // At start-up, before the window is shown: the project open when the
    // program last ended comes back, or, without one, the inputs it last
    // held. A project that cannot be read is said so once (its name is
    // forgotten as the last one) and nothing is opened.
    void RestoreSession();

    // Opens the project file at `path` in place of the open project (the
    // caller has asked about unsaved changes); false, with the reason shown
    // and the open project untouched, when it cannot be read.
    bool OpenProjectPath(const QString &path);

  protected:
    // Asks first when a project file's changes would be lost; keeps the
    // session for the next start.
    void closeEvent(QCloseEvent *event) override;
    // A report written before the window was first shown (a project brought
    // back at start) is shown from its first line.
    void showEvent(QShowEvent *event) override;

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
    // "Сохранить все расчеты в PDF…": every element of the project in one
    // booklet, the list first, numbered through.
    void SaveBookletClick();
    // Asks where, in the last folder under `proposedName`, and saves the
    // sheets as one PDF; after a failure, says why and asks again.
    void SaveSheetsAs(const QString &proposedName, std::span<const kalvera::TSheet> sheets);
    // "Сведения для листа…": the title block's texts, the project's
    // particulars and the element's mark.
    void SheetInfoClick();

    // Файл: "Новый проект", "Открыть…", "Сохранить", "Сохранить как…" and
    // the recent projects. Saving asks for a name the first time, proposing
    // one made of the object or the mark; false when nothing was saved.
    void NewProjectClick();
    void OpenProjectClick();
    bool SaveProjectClick();
    bool SaveProjectAsClick();
    void ShowRecentProjects();
    // True when the changes may go: none, saved, or the user said so.
    bool MayDiscardChanges();
    void AdoptProject(kalvera::TProject project, const QString &path);
    void RememberProject(const QString &path);
    const QStringList &RecentProjects();
    QString ProjectName() const;
    QString ProposedProjectName() const;
    void UpdateTitle();
    void MarkChanged();

    // The element list.
    void ChooseElement(int row);
    void AddElementClick();
    void DuplicateElementClick();
    void RenameElementClick();
    void DeleteElementClick();
    // Stores the fields into the current element; its verdict is forgotten
    // when they differ from what it held.
    void StoreFields();
    // Puts the element's texts into the fields, and its report, when it was
    // calculated, into the report box.
    void ShowElement(std::size_t index);
    void ShowList();
    // Gives the element `mark`; false, with the reason shown, for an empty
    // mark or one another element has.
    bool SetMark(std::size_t index, const std::string &mark);
    // "СН-1", "СН-2", ...: the first not taken.
    kalvera::TProjectElement &CurrentElement() { return project_.Elements[current_]; }
    // The symbol the fields are typed with: the system's, or the one an
    // element read from a file was typed with, so that it calculates as written.
    QString FieldSymbol() const;
    static std::vector<kalvera::TElementVerdict> Verdicts(const kalvera::TProject &project);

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
    // The title block's texts: the project's particulars and the current
    // element's mark. Without a project file, the particulars are those kept
    // in the settings, read when first needed, not at start-up.
    kalvera::TSheetParticulars Particulars();
    void LoadKeptParticulars(bool takeMark);
    bool particularsLoaded_ = false;
    QString saveFolder_; // where the last sheet was saved

    TElementPanel *elementPanel_ = nullptr;
    kalvera::TProject project_;                      // never without an element
    std::vector<kalvera::TElementVerdict> verdicts_; // one per element
    std::size_t current_ = 0;                        // the element in the fields
    QString projectPath_;                            // "" before the project is saved
    bool modified_ = false;
    bool showing_ = false; // while an element's texts are put into the fields
    std::optional<std::string> symbolOverride_;
    std::optional<QStringList> recent_; // read when the menu first shows them
    QMenu *recentMenu_ = nullptr;
};

// The one main window, set by start-up for as long as the window lives.
extern TFKalvera *FKalvera;
