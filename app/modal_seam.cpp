/*
 * Supplies the program's dialogs behind the IModalSeam interface. SystemDialogs opens the real Qt
 * message, file, preset-name, about and progress dialogs, and Modal() hands out the seam set
 * through SetModalSeam, or the real dialogs while none is set. A set seam is also passed to the
 * message seam. The file dialog adds JPEG quality and PNG compression rows only when the request
 * points at somewhere to write them back, and for a save it keeps the appended extension in step
 * with the chosen file type.
 */
#include "app/modal_seam.h"

#include "about/about_dialog.h"
#include "app/preset_name_dialog.h"
#include "app/progress_wait.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

#include <algorithm>
#include <utility>

namespace pakuma {
namespace {

// "PNG - Portable Network Graphics (*.png)" gives "png".
QString SuffixOfFilter(const QString& filter)
{
    // Gives an empty suffix when the filter has no "(*." or does not end with a closing
    // parenthesis.
    const qsizetype start = filter.lastIndexOf(QStringLiteral("(*."));
    if (start < 0 || !filter.endsWith(QLatin1Char(')')))
        return {};
    // Skips the three characters "(*." and drops the closing parenthesis: for "Text (*.txt)" start
    // is 5, so mid(8, 12 - 5 - 4 = 3) gives "txt".
    return filter.mid(start + 3, filter.size() - start - 4);
}

// The type a dialog shows when it opens: for a save, the one whose
// extension is added to a bare name, so that the type shown is the type
// written; otherwise the first.
QString ShownFilter(const FileDialogRequest& request)
{
    // When no filter's suffix matches defaultSuffix, the first filter is used, so the list must
    // not be empty; AskFileName checks this before calling.
    if (request.save)
        for (const QString& filter : request.filters)
            if (SuffixOfFilter(filter) == request.defaultSuffix)
                return filter;
    return request.filters.first();
}

// A labelled row below the file type's: Qt's own dialog lays itself out on
// a grid. The field is the dialog's either way, shown or not.
template <typename Field>
Field* AddRow(QFileDialog& dialog, Field* field, const QString& label, const QString& name, const QString& tip)
{
    field->setAccessibleName(name);
    field->setToolTip(tip);
    // When the layout is not a grid, the field is left unplaced but stays a child of the dialog.
    // The caller then gets nullptr and writes no value back.
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (!grid)
        return nullptr;
    auto* text = new QLabel(label, &dialog);
    text->setBuddy(field);
    // rowCount is one past the last row, so each added field lands on a new row below the previous
    // one.
    const int row = grid->rowCount();
    grid->addWidget(text, row, 0);
    grid->addWidget(field, row, 1);
    return field;
}

QSpinBox* AddQualityField(QFileDialog& dialog, int value)
{
    auto* field = new QSpinBox(&dialog);
    field->setObjectName(QStringLiteral("jpegQuality"));
    field->setRange(0, 100);
    field->setValue(value);
    return AddRow(dialog, field, QCoreApplication::translate("SaveDialog", "JPEG &quality:"), QCoreApplication::translate("SaveDialog", "JPEG quality"),
                  QCoreApplication::translate("SaveDialog", "JPEG quality from 0 to 100: higher keeps more detail in larger files"));
}

QComboBox* AddCompressionField(QFileDialog& dialog, int value)
{
    auto* field = new QComboBox(&dialog);
    field->setObjectName(QStringLiteral("pngCompression"));
    field->addItems({QCoreApplication::translate("SaveDialog", "Fast"), QCoreApplication::translate("SaveDialog", "Default"), QCoreApplication::translate("SaveDialog", "Best")});
    // A stored index outside 0 to 2 is clamped onto the nearest item: 5 shows Best and -1 shows
    // Fast. The item order matches the index read back after the dialog closes.
    field->setCurrentIndex(std::clamp(value, 0, 2));
    return AddRow(dialog, field, QCoreApplication::translate("SaveDialog", "PNG &compression:"), QCoreApplication::translate("SaveDialog", "PNG compression"),
                  QCoreApplication::translate("SaveDialog", "How hard a PNG is compressed: the pixels are the same; Best makes the smallest "
                                 "files and takes the longest"));
}

class SystemDialogs : public IModalSeam {
public:
    void ShowMessage(QWidget* parent, const QString& text, const QString& details) override
    {
        RealMessages().ShowMessage(parent, text, details);
    }

    std::optional<QString> AskFileName(QWidget* parent, const FileDialogRequest& request) override
    {
        QFileDialog dialog(parent);
        // Qt's own dialog on every desktop, so that the file type picked
        // decides the extension the same way everywhere.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dialog.setDefaultSuffix(request.defaultSuffix);
        dialog.setNameFilters(request.filters);
        if (!request.filters.isEmpty())
            dialog.selectNameFilter(ShownFilter(request));
        if (!request.folder.isEmpty())
            dialog.setDirectory(request.folder);
        dialog.selectFile(request.initialName);
        if (request.save) {
            // Picking another file type changes the suffix appended to a bare name. A filter whose
            // suffix cannot be parsed leaves the previous suffix in place.
            QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
                if (const QString suffix = SuffixOfFilter(filter); !suffix.isEmpty())
                    dialog.setDefaultSuffix(suffix);
            });
        }
        QSpinBox* quality = request.jpegQuality ? AddQualityField(dialog, *request.jpegQuality) : nullptr;
        QComboBox* compression = request.pngCompression ? AddCompressionField(dialog, *request.pngCompression) : nullptr;
        // On Cancel, or with no file chosen, nothing is returned and the caller's quality and
        // compression values keep what they held.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        if (quality)
            *request.jpegQuality = quality->value();
        if (compression)
            *request.pngCompression = compression->currentIndex();
        return dialog.selectedFiles().first();
    }

    std::optional<QString> AskPresetName(QWidget* parent, const QByteArrayList& taken) override
    {
        CPresetNameDlg dialog(taken, parent);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.Name();
    }

    void ShowAbout(QWidget* parent) override
    {
        CAboutDlg dialog(parent); // a local object, gone when the loop returns
        dialog.exec();
    }

    bool WaitFor(QWidget* parent, const QString& text, const std::function<bool()>& finished) override
    {
        return WaitWithProgress(parent, text, finished);
    }
};

// The seam set through SetModalSeam; while it is null, Modal() gives the real dialogs.
IModalSeam* g_seam = nullptr;

} // namespace

IModalSeam& RealDialogs()
{
    // Built on first use and kept for the rest of the program.
    static SystemDialogs real;
    return real;
}

IModalSeam& Modal() { return g_seam ? *g_seam : RealDialogs(); }

IModalSeam* SetModalSeam(IModalSeam* seam)
{
    SetMessageSeam(seam);
    // Returns the previous seam so that the caller can put it back later.
    return std::exchange(g_seam, seam);
}

} // namespace pakuma
