#pragma once

#include <QMainWindow>

// The main window: menus, toolbars, status panes and the board view.
class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    explicit CMainFrame(QWidget* parent = nullptr);
};
