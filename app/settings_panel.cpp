#include "app/settings_panel.h"

#include "app/dialog_units.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pakuma {

SettingsPanel::SettingsPanel(QWidget* parent)
    : QWidget(parent)
{
    // Closest to the 8-point dialog font the layout was drawn for.
    QFont font(QStringLiteral("Liberation Sans"), 8);
    setFont(font);
    setFixedSize(DuToPxX(kPanelWidthDu), DuToPxY(kPanelHeightDu));
    QWidget* previous = nullptr;
    for (const PanelControl& entry : kPanelControls) {
        QWidget* control = Make(entry);
        QRect rect = DuRect(entry.x, entry.y, entry.width, entry.height);
        // A drop-down list's height is that of its open list; closed it is
        // one line tall.
        if (entry.kind == ControlKind::ComboBox)
            rect.setHeight(control->sizeHint().height());
        control->setGeometry(rect);
        if (entry.id != 0) {
            control->setObjectName(QStringLiteral("control%1").arg(entry.id));
            m_controls[entry.id] = control;
        }
        if (control->focusPolicy() != Qt::NoFocus) {
            if (previous)
                setTabOrder(previous, control);
            previous = control;
        }
    }
}

QWidget* SettingsPanel::Make(const PanelControl& entry)
{
    const QString text = QString::fromLatin1(entry.text);
    switch (entry.kind) {
    case ControlKind::GroupBox:
        return new QGroupBox(text, this);
    case ControlKind::ComboBox: {
        auto* combo = new QComboBox(this);
        combo->setEditable(false);
        return combo;
    }
    case ControlKind::Button:
        return new QPushButton(text, this);
    case ControlKind::Picture: {
        auto* picture = new QLabel(this);
        picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        picture->setAlignment(Qt::AlignCenter);
        return picture;
    }
    case ControlKind::Trackbar:
        return new CTrackbar(this);
    case ControlKind::Edit: {
        auto* edit = new QLineEdit(this);
        edit->setReadOnly(true);
        edit->setAlignment(Qt::AlignRight);
        return edit;
    }
    case ControlKind::Label:
        return new QLabel(text, this);
    case ControlKind::CheckBox:
        return new QCheckBox(text, this);
    case ControlKind::Icon: {
        auto* icon = new QLabel(this);
        icon->setPixmap(QIcon(QStringLiteral(":/icons/pakuma-32.png")).pixmap(32, 32));
        return icon;
    }
    }
    return new QWidget(this);
}

QWidget* SettingsPanel::Control(int controlId) const
{
    const auto it = m_controls.find(controlId);
    return it == m_controls.end() ? nullptr : it->second;
}

CTrackbar* SettingsPanel::Trackbar(int controlId) const { return qobject_cast<CTrackbar*>(Control(controlId)); }
QLineEdit* SettingsPanel::Edit(int controlId) const { return qobject_cast<QLineEdit*>(Control(controlId)); }
QCheckBox* SettingsPanel::Check(int controlId) const { return qobject_cast<QCheckBox*>(Control(controlId)); }
QPushButton* SettingsPanel::Button(int controlId) const { return qobject_cast<QPushButton*>(Control(controlId)); }
QLabel* SettingsPanel::Picture(int controlId) const { return qobject_cast<QLabel*>(Control(controlId)); }
QComboBox* SettingsPanel::PresetList() const { return qobject_cast<QComboBox*>(Control(id::kPresetList)); }

} // namespace pakuma
