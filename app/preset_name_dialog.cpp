#include "app/preset_name_dialog.h"

#include "dialogs/dialog_units.h"
#include "app/modal_seam.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pakuma {

QString PresetNameProblem(const QString& name)
{
    // The file would cut the name at "]", read it as a key at "=", or split
    // it at a line break: the preset would be lost and others changed.
    for (const QChar c : name)
        if (c == u']' || c == u'=' || c == u'\n' || c == u'\r')
            return QStringLiteral("A preset name can't contain \"]\", \"=\" or a line break!");
    return {};
}

CPresetNameDlg::CPresetNameDlg(const QStringList& existingNames, QWidget* parent)
    : QDialog(parent)
    , m_existingNames(existingNames)
{
    setWindowTitle(QStringLiteral("Save Preset"));
    setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    setFixedSize(DuToPxX(186), DuToPxY(67));
    auto* label = new QLabel(QStringLiteral("Please input a name for the new preset:"), this);
    label->setGeometry(DuRect(7, 7, 130, 8));
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("control1029"));
    m_edit->setGeometry(DuRect(7, 19, 172, 14));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setGeometry(DuRect(65, 46, 50, 14));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setGeometry(DuRect(129, 46, 50, 14));
    connect(ok, &QPushButton::clicked, this, &CPresetNameDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CPresetNameDlg::reject);
}

void CPresetNameDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_edit->setFocus();
}

void CPresetNameDlg::accept()
{
    m_name = m_edit->text();
    // Byte for byte and case-sensitive: "Default" and "A " are new names.
    if (m_existingNames.contains(m_name, Qt::CaseSensitive)) {
        Modal().ShowMessage(this, QStringLiteral("The name is duplicated!"));
        return;
    }
    if (const QString problem = PresetNameProblem(m_name); !problem.isEmpty()) {
        Modal().ShowMessage(this, problem);
        return;
    }
    QDialog::accept();
}

} // namespace pakuma
