#pragma once

#include <QByteArrayList>
#include <QDialog>

class QLineEdit;

namespace pakuma {

// "Save Preset": asks for a new preset's name and refuses one whose bytes
// are already in the list, or one the preset file could not hold (empty or
// blank, or with "]", "=" or a line break).
class CPresetNameDlg : public QDialog {
    Q_OBJECT
public:
    explicit CPresetNameDlg(const QByteArrayList& existingNames, QWidget* parent = nullptr);

    const QString& Name() const { return m_name; }
    QLineEdit* NameEdit() const { return m_edit; }

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString m_name;
    QByteArrayList m_existingNames;
    QLineEdit* m_edit = nullptr;
};

} // namespace pakuma
