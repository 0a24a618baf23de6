#include "about/about_dialog.h"
#include "app/panel_layout.h"
#include "app/preset_name_dialog.h"
#include "app/settings_panel.h"
#include "dialogs/dialog_units.h"
#include "tests/gui/app_fixture.h"

#include <QApplication>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

namespace pakuma {
namespace {

// What a user of each language sees in a few places; ctest starts this test
// once per locale and names the language it expects.
struct LanguageTexts {
    const char* language;
    const char* imagesGroup;
    const char* fileMenu;
    const char* noImages;
    const char* setSpineName;
    const char* allFiles;
    const char* heightTip;
    const char* cantLoadLeft;
};

const LanguageTexts kLanguages[] = {
    {"en", "Set Images", "&File", "Please set images first!", "Set the spine image", "All Files (",
     "Height of the box's front edge in pixels.", "Can't load the left image!"},
    {"de", "Bilder festlegen", "&Datei", "Bitte zuerst Bilder festlegen!", "Rückenbild festlegen", "Alle Dateien (",
     "Höhe der vorderen Kante der Box in Pixeln.", "Das linke Bild kann nicht geladen werden!"},
    {"fr", "Définir les images", "&Fichier", "Veuillez d'abord définir les images\u00A0!",
     "Définir l'image de la tranche", "Tous les fichiers (", "Hauteur de l'arête avant de la boîte, en pixels.",
     "Impossible de charger l'image de gauche\u00A0!"},
    {"es", "Fijar imágenes", "&Archivo", "¡Fije primero las imágenes!", "Fijar la imagen del lomo",
     "Todos los archivos (", "Altura del borde delantero de la caja en píxeles.",
     "¡No se puede cargar la imagen izquierda!"},
};

const LanguageTexts& Expected()
{
    const QByteArray language = qgetenv("PAKUMA_EXPECT_LANGUAGE");
    for (const LanguageTexts& texts : kLanguages)
        if (language == texts.language)
            return texts;
    qFatal("PAKUMA_EXPECT_LANGUAGE names no language of the table");
}

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

SettingsPanel& Panel(test::AppFixture& f) { return *f.Frame().findChild<SettingsPanel*>(); }

// The room a control's text needs beside the control's own parts.
int TextRoom(const QWidget& w)
{
    const QString text = [&] {
        if (auto* b = qobject_cast<const QPushButton*>(&w))
            return b->text();
        if (auto* g = qobject_cast<const QGroupBox*>(&w))
            return g->title();
        return QString();
    }();
    return w.fontMetrics().horizontalAdvance(QString(text).remove(QLatin1Char('&')));
}

QString ShownText(const QWidget& w)
{
    if (auto* label = qobject_cast<const QLabel*>(&w))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(&w))
        return button->text();
    if (auto* group = qobject_cast<const QGroupBox*>(&w))
        return group->title();
    return w.objectName();
}

// The panel's texts that do not fit their controls, with what they need.
QStringList Clipped(const QWidget& panel)
{
    QStringList clipped;
    for (QWidget* w : panel.findChildren<QWidget*>()) {
        int needed = 0;
        auto* label = qobject_cast<QLabel*>(w);
        if ((label && !label->text().isEmpty()) || qobject_cast<QCheckBox*>(w))
            needed = w->sizeHint().width();
        else if (qobject_cast<QPushButton*>(w))
            needed = TextRoom(*w) + 4;
        else if (qobject_cast<QGroupBox*>(w))
            needed = TextRoom(*w) + 16;
        if (needed > w->width())
            clipped << QStringLiteral("%1 (%2 > %3)").arg(ShownText(*w), QString::number(needed),
                                                           QString::number(w->width()));
    }
    return clipped;
}

} // namespace

class LanguageTest : public QObject {
    Q_OBJECT
private slots:
    void windowSpeaksTheLocalesLanguage();
    void panelTextsAreNotClipped();
    void dialogTextsAreNotClipped();
    void exportFailureSpeaksTheLanguage();
    void largerSystemFontMakesALargerWholePanel();
};

// The locale chooses the texts of the panel, the menus, the messages, the
// file dialog's filters and the tooltips; English is the source itself.
void LanguageTest::windowSpeaksTheLocalesLanguage()
{
    const LanguageTexts& expected = Expected();
    test::AppFixture f;
    QVERIFY(f.started);
    QStringList groups;
    for (const QGroupBox* group : Panel(f).findChildren<QGroupBox*>())
        groups << group->title();
    QVERIFY2(groups.contains(Text(expected.imagesGroup)), qPrintable(groups.join(u'|')));
    QCOMPARE(f.Frame().menuBar()->actions().at(0)->text(), Text(expected.fileMenu));
    QCOMPARE(Panel(f).Button(id::kSetLeft)->accessibleName(), Text(expected.setSpineName));
    QCOMPARE(Panel(f).Trackbar(1005)->toolTip(), Text(expected.heightTip));

    // Shown at start, as no faces are set.
    QCOMPARE(f.seam.messages.value(0), Text(expected.noImages));

    QTest::mouseClick(Panel(f).Button(id::kSetLeft), Qt::LeftButton);
    QVERIFY(!f.seam.fileRequests.empty());
    QVERIFY2(f.seam.fileRequests.back().filters.first().startsWith(Text(expected.allFiles)),
             qPrintable(f.seam.fileRequests.back().filters.first()));
}

// Buttons, labels, check boxes and group titles of the fixed panel hold
// their whole text in every language.
void LanguageTest::panelTextsAreNotClipped()
{
    test::AppFixture f;
    QVERIFY(f.started);
    const QStringList clipped = Clipped(Panel(f));
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral(", "))));
}

// The core's message keys reach the user translated in the export's
// failure too.
void LanguageTest::exportFailureSpeaksTheLanguage()
{
    const LanguageTexts& expected = Expected();
    test::AppFixture f;
    QVERIFY(f.started);
    f.SetFaces();
    f.Frame().WaitForIdle();
    QVERIFY(QFile::remove(f.FilePath(QStringLiteral("spine.png"))));
    f.seam.messages.clear();
    f.seam.fileAnswers = {f.FilePath(QStringLiteral("box.png"))};
    auto* exportAll = f.Frame().findChild<QAction*>(QStringLiteral("exportFullPictureAction"));
    QVERIFY(exportAll);
    exportAll->trigger();
    QCOMPARE(f.seam.messages.size(), 1);
    QVERIFY2(f.seam.details.back().contains(Text(expected.cantLoadLeft)), qPrintable(f.seam.details.back()));
}

// The same for the 3D View group and the dialogs with fixed layouts.
void LanguageTest::dialogTextsAreNotClipped()
{
    test::AppFixture f;
    QVERIFY(f.started);
    CAboutDlg about;
    CPresetNameDlg name({});
    for (const QWidget* w : {static_cast<QWidget*>(&f.Frame().View3DControls()), static_cast<QWidget*>(&about),
                             static_cast<QWidget*>(&name)}) {
        const QStringList clipped = Clipped(*w);
        QVERIFY2(clipped.isEmpty(), qPrintable(w->metaObject()->className() + QStringLiteral(": ") +
                                               clipped.join(QStringLiteral(", "))));
    }
    // Icons are whole whatever the font's units.
    const QLabel* icon = nullptr;
    for (const QLabel* label : about.findChildren<QLabel*>())
        if (!label->pixmap().isNull())
            icon = label;
    QVERIFY(icon);
    QVERIFY(icon->width() >= 32 && icon->height() >= 32);
}

// The panel is laid out in dialog units of the system's font: a larger font
// makes a larger panel, its texts still whole.
void LanguageTest::largerSystemFontMakesALargerWholePanel()
{
    struct FontGuard {
        QFont original = QApplication::font();
        ~FontGuard() { QApplication::setFont(original); }
    } guard;
    QSize previous;
    for (int points : {8, 11, 16}) {
        QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), points));
        test::AppFixture f;
        QVERIFY(f.started);
        const QSize size = Panel(f).size();
        QVERIFY2(size.width() > previous.width() && size.height() > previous.height(), qPrintable(QString::number(points)));
        const QStringList clipped = Clipped(Panel(f));
        QVERIFY2(clipped.isEmpty(), qPrintable(QStringLiteral("%1 pt: ").arg(points) + clipped.join(QStringLiteral(", "))));
        previous = size;
    }
    // The template's own font, 8 points at 96 dots per inch: its letters
    // average 6 pixels, as the dialog font it was drawn for.
    QCOMPARE(DialogUnits(QFont(QStringLiteral("Liberation Sans"), 8)).BaseX(), 6);
}

} // namespace pakuma

QTEST_MAIN(pakuma::LanguageTest)
#include "language_test.moc"
