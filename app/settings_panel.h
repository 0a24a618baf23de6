#pragma once

#include "app/panel_layout.h"
#include "app/trackbar.h"

#include <QWidget>

#include <map>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pakuma {

// The settings panel docked at the window's left: every control of the
// template, placed by its dialog-unit geometry, in tab order.
class SettingsPanel : public QWidget {
    Q_OBJECT
public:
    explicit SettingsPanel(QWidget* parent = nullptr);

    QWidget* Control(int controlId) const;
    CTrackbar* Trackbar(int controlId) const;
    QLineEdit* Edit(int controlId) const;
    QCheckBox* Check(int controlId) const;
    QPushButton* Button(int controlId) const;
    QLabel* Picture(int controlId) const;
    QComboBox* PresetList() const;

private:
    QWidget* Make(const PanelControl& entry);

    std::map<int, QWidget*> m_controls;
};

} // namespace pakuma
