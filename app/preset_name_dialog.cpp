/*
 * Builds the Save Preset dialog from dialog-unit geometry and checks the typed name when OK is
 * pressed. The constructor places a label, the name edit, OK and Cancel at fixed unit positions,
 * then passes the dialog to WidenTextsIntoRoom. accept() keeps the dialog open and shows a message
 * through the modal seam until the name passes both checks.
 */
#include "app/preset_name_dialog.h"

#include "dialogs/dialog_units.h"
#include "dialogs/text_room.h"
#include "app/modal_seam.h"
#include "presets/preset_name.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pakuma {

CPresetNameDlg::CPresetNameDlg(const QByteArrayList& existingNames, QWidget* parent)
    : QDialog(parent)
    , m_existingNames(existingNames)
{
    setWindowTitle(QCoreApplication::translate("PresetNameDialog", "Save Preset"));
    const DialogUnits du(font());
    setFixedSize(du.Size(186, 67));
    auto* label = new QLabel(QCoreApplication::translate("PresetNameDialog", "Please input a name for the new preset:"), this);
    label->setGeometry(du.Rect(7, 7, 130, 8));
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("control1029"));
    m_edit->setGeometry(du.Rect(7, 19, 172, 14));
    auto* ok = new QPushButton(QCoreApplication::translate("PresetNameDialog", "OK"), this);
    ok->setGeometry(du.Rect(65, 46, 50, 14));
    // As the default button, OK is pressed by Enter in the edit, which runs the checks in
    // accept().
    ok->setDefault(true);
    auto* cancel = new QPushButton(QCoreApplication::translate("PresetNameDialog", "Cancel"), this);
    cancel->setGeometry(du.Rect(129, 46, 50, 14));
    connect(ok, &QPushButton::clicked, this, &CPresetNameDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CPresetNameDlg::reject);
    WidenTextsIntoRoom(*this, du);
}

void CPresetNameDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Focus is set after the base handler, so typing goes straight into the name field.
    m_edit->setFocus();
}

void CPresetNameDlg::accept()
{
    // Stored before the checks, so Name() holds the last typed text even when the dialog stays
    // open or is rejected.
    m_name = m_edit->text();
    const std::string bytes = NameBytes(m_name);
    // Byte for byte and case-sensitive: "Default" and "A " are new names.
    if (m_existingNames.contains(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())))) {
        Modal().ShowMessage(this, QCoreApplication::translate("PresetNameDialog", "The name is duplicated!"));
        return;
    }
    // Runs after the duplicate check, so a name that is both taken and malformed reports only the
    // duplicate.
    if (const QString problem = PresetNameProblem(bytes); !problem.isEmpty()) {
        Modal().ShowMessage(this, problem);
        return;
    }
    QDialog::accept();
}

} // namespace pakuma
