// The project's elements beside the main window's client area, never inside
// it: a list of the marks, each with its verdict in the report's colours
// (report/element_verdict.h), and the buttons that add, duplicate, rename
// and delete an element (in the list also Insert, F2 and Delete). It shows
// what the window gives it and tells which row the user chose; the window
// keeps the project.
#pragma once

#include "report/element_verdict.h"

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QListWidget;
class QPushButton;

class TElementPanel : public QWidget {
    Q_OBJECT

  public:
    struct TLine {
        std::string Mark;
        kalvera::TElementVerdict Verdict;
    };

    // As high as the client area beside it.
    TElementPanel(int height, QWidget *parent = nullptr);

    // The lines and the chosen one, without telling OnChoose.
    void Show(const std::vector<TLine> &lines, int current);

    std::function<void(int row)> OnChoose;
    std::function<void()> OnAdd, OnDuplicate, OnRename, OnDelete;

  private:
    QListWidget *list_;
    QPushButton *delete_;
    bool showing_ = false;
};
