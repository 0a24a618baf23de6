#pragma once

#include <QDialog>
#include <QStringList>

class QLineEdit;

namespace pakuma {

// "Save Preset": asks for a new preset's name and refuses one already in
// the list, or one the preset file could not hold.
class CPresetNameDlg : public QDialog {
    Q_OBJECT
public:
    explicit CPresetNameDlg(const QStringList& existingNames, QWidget* parent = nullptr);

    const QString& Name() const { return m_name; }
    QLineEdit* NameEdit() const { return m_edit; }

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString m_name;
    QStringList m_existingNames;
    QLineEdit* m_edit = nullptr;
};

// Why a name cannot be stored as a preset, or empty text when it can.
QString PresetNameProblem(const QString& name);

} // namespace pakuma
