/*
 * Builds the settings panel from the kPanelControls table. Each entry becomes a widget, placed by
 * its dialog-unit rectangle, described for assistive tools and tooltips, and registered by id for
 * the typed lookups. Labels and group boxes are matched to controls by position within the same
 * table, which is how sliders and numbers get their names. Setting controls take their tooltips
 * from kBoxSettings; the other controls take theirs from kControlTexts. Tab order follows the
 * table's order over the widgets that take focus.
 */
#include "app/settings_panel.h"

#include "dialogs/dialog_units.h"
#include "dialogs/text_room.h"
#include "dialogs/program_icon.h"
#include "render/box_params.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cstdlib>

namespace pakuma {
namespace {

QString Translated(const char* text) { return QCoreApplication::translate("Panel", text); }

bool IsLabel(const PanelControl& c) { return c.kind == ControlKind::Label; }

// The label on a control's row, left of it.
const PanelControl* RowLabel(const PanelControl& control)
{
    // A label counts for the row when it lies left of the control and its y is within 2 dialog
    // units; the first such label in table order wins.
    for (const PanelControl& c : kPanelControls)
        if (IsLabel(c) && c.x < control.x && std::abs(c.y - control.y) <= 2)
            return &c;
    return nullptr;
}

const PanelControl* GroupOf(const PanelControl& control)
{
    // The first group box whose rectangle holds the control's top-left corner; nullptr when none
    // does.
    for (const PanelControl& c : kPanelControls)
        if (c.kind == ControlKind::GroupBox && QRect(c.x, c.y, c.width, c.height).contains(control.x, control.y))
            return &c;
    return nullptr;
}

// What assistive tools call a slider or its number: its row's label, with
// the group's title where the label alone is ambiguous ("Length" of Shadow
// or of Reflection).
QString AccessibleName(const PanelControl& control)
{
    const PanelControl* label = RowLabel(control);
    if (!label)
        return {};
    // Labels are compared by their untranslated text, so the count is the same in every language.
    const auto same = std::count_if(std::begin(kPanelControls), std::end(kPanelControls),
                                    [&](const PanelControl& c) { return IsLabel(c) && qstrcmp(label->text, c.text) == 0; });
    const QString text = Translated(label->text);
    const PanelControl* group = GroupOf(control);
    if (same < 2 || !group)
        return text;
    // The pattern itself is translatable, so a language can put the label before the title.
    return QCoreApplication::translate("Panel", "%1 %2", "a slider's name: its group's title, then its label")
        .arg(Translated(group->text), text);
}

// What assistive tools and tooltips say of the controls that are not a
// setting's slider or number.
struct ControlText {
    int id;
    const char* name;
    const char* tip;
};

// QT_TRANSLATE_NOOP only marks these texts for translation; Describe translates them when it sets
// them.
constexpr ControlText kControlTexts[] = {
    {id::kPresetList, QT_TRANSLATE_NOOP("Panel", "Presets"), QT_TRANSLATE_NOOP("Panel", "The saved presets; Apply sets the one chosen")},
    {id::kSaveAsNewPreset, QT_TRANSLATE_NOOP("Panel", "Save as New Preset"), QT_TRANSLATE_NOOP("Panel", "Save the current settings as a new preset")},
    {id::kDeletePreset, QT_TRANSLATE_NOOP("Panel", "Delete the Selected"), QT_TRANSLATE_NOOP("Panel", "Delete the chosen preset")},
    {id::kApplyPreset, QT_TRANSLATE_NOOP("Panel", "Apply"), QT_TRANSLATE_NOOP("Panel", "Set the sliders to the chosen preset")},
    {id::kSetLeft, QT_TRANSLATE_NOOP("Panel", "Set the spine image"), QT_TRANSLATE_NOOP("Panel", "Set the spine image")},
    {id::kSetRight, QT_TRANSLATE_NOOP("Panel", "Set the front cover image"), QT_TRANSLATE_NOOP("Panel", "Set the front cover image")},
    {id::kLeftThumb, QT_TRANSLATE_NOOP("Panel", "Spine image"), QT_TRANSLATE_NOOP("Panel", "The spine image; drop an image here to set it")},
    {id::kRightThumb, QT_TRANSLATE_NOOP("Panel", "Front cover image"), QT_TRANSLATE_NOOP("Panel", "The front cover image; drop an image here to set it")},
    {id::kSaveImage, QT_TRANSLATE_NOOP("Panel", "Save Pakuma Image"), QT_TRANSLATE_NOOP("Panel", "Save the box picture to a file")},
    {id::kUseShadow, QT_TRANSLATE_NOOP("Panel", "Use Shadow"), QT_TRANSLATE_NOOP("Panel", "Draw the banded shadow left of the box")},
    {id::kUseReflection, QT_TRANSLATE_NOOP("Panel", "Use Reflection"), QT_TRANSLATE_NOOP("Panel", "Draw the reflection below the box")},
    {id::kIcon, QT_TRANSLATE_NOOP("Panel", "Pakuma"), QT_TRANSLATE_NOOP("Panel", "Pakuma")},
};

// A slider's or number's tooltip: what its setting does, with its unit.
QString SettingTip(int controlId)
{
    for (const BoxSetting& setting : kBoxSettings)
        if (!setting.IsSwitch() && (setting.control == controlId || setting.edit == controlId))
            return QCoreApplication::translate("BoxSettings", setting.help);
    return {};
}

void Describe(QWidget* control, const PanelControl& entry)
{
    // Sliders and numbers get their name from the layout and their tip from their setting. Every
    // other kind is looked up in kControlTexts and gets neither when it has no entry.
    if (entry.kind == ControlKind::Trackbar || entry.kind == ControlKind::Edit) {
        control->setAccessibleName(AccessibleName(entry));
        control->setToolTip(SettingTip(entry.id));
        return;
    }
    for (const ControlText& text : kControlTexts)
        if (text.id == entry.id) {
            control->setAccessibleName(Translated(text.name));
            control->setToolTip(Translated(text.tip));
        }
}

} // namespace

SettingsPanel::SettingsPanel(QWidget* parent)
    : QWidget(parent)
{
    // Laid out in the system's font, the application's, as a dialog is.
    const DialogUnits du(font());
    // A fixed size, since the controls are placed absolutely rather than by a layout.
    setFixedSize(du.Size(kPanelWidthDu, kPanelHeightDu));
    QWidget* previous = nullptr;
    for (const PanelControl& entry : kPanelControls) {
        QWidget* control = Make(entry);
        QRect rect = du.Rect(entry.x, entry.y, entry.width, entry.height);
        // A drop-down list's height is that of its open list; closed it is
        // one line tall.
        if (entry.kind == ControlKind::ComboBox)
            rect.setHeight(control->sizeHint().height());
        // The icon whole, whatever the font's units.
        if (entry.kind == ControlKind::Icon)
            rect.setSize(rect.size().expandedTo(control->sizeHint()));
        control->setGeometry(rect);
        Describe(control, entry);
        // Entries with id 0 are made but not registered, so Control never finds them.
        if (entry.id != 0) {
            control->setObjectName(QStringLiteral("control%1").arg(entry.id));
            m_controls[entry.id] = control;
        }
        // Tab order follows the table over widgets that take focus; NoFocus widgets, such as plain
        // labels, are left out of the chain.
        if (control->focusPolicy() != Qt::NoFocus) {
            if (previous)
                setTabOrder(previous, control);
            previous = control;
        }
    }
    WidenTextsIntoRoom(*this, du);
    // The list's label names it for assistive tools, as a dialog's would.
    const auto labels = findChildren<QLabel*>();
    // Matched by translated text, so the label is found in any language; when none matches, no
    // buddy is set.
    for (QLabel* label : labels)
        if (label->text() == Translated("Presets"))
            label->setBuddy(PresetList());
}

QWidget* SettingsPanel::Make(const PanelControl& entry)
{
    // Translated for every kind; the kinds built without text ignore it.
    const QString text = Translated(entry.text);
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
        edit->setAcceptDrops(false); // a dropped file is for the window
        edit->setAlignment(Qt::AlignRight);
        return edit;
    }
    case ControlKind::Label:
        return new QLabel(text, this);
    case ControlKind::CheckBox:
        return new QCheckBox(text, this);
    case ControlKind::Icon: {
        auto* icon = new QLabel(this);
        icon->setPixmap(ProgramIconPixmap(*this, 32));
        return icon;
    }
    }
    // Reached only for a kind outside the listed enumerators; a plain widget keeps the placement
    // loop working.
    return new QWidget(this);
}

QWidget* SettingsPanel::Control(int controlId) const
{
    const auto it = m_controls.find(controlId);
    // nullptr for an id that is not in the table or was never registered.
    return it == m_controls.end() ? nullptr : it->second;
}

// Each typed lookup is nullptr when the id is unknown or its widget is of another class, as
// qobject_cast gives on a mismatch.
CTrackbar* SettingsPanel::Trackbar(int controlId) const { return qobject_cast<CTrackbar*>(Control(controlId)); }
QLineEdit* SettingsPanel::Edit(int controlId) const { return qobject_cast<QLineEdit*>(Control(controlId)); }
QCheckBox* SettingsPanel::Check(int controlId) const { return qobject_cast<QCheckBox*>(Control(controlId)); }
QPushButton* SettingsPanel::Button(int controlId) const { return qobject_cast<QPushButton*>(Control(controlId)); }
QLabel* SettingsPanel::Picture(int controlId) const { return qobject_cast<QLabel*>(Control(controlId)); }
QComboBox* SettingsPanel::PresetList() const { return qobject_cast<QComboBox*>(Control(id::kPresetList)); }

} // namespace pakuma
