/*
 * Builds the fixed-size About dialog from positions given in dialog units, which are turned into
 * pixels with units taken from the dialog's own font. Two local helpers create the static labels
 * and the three CHyperLink controls. Each link gets its target through SetTarget before Attach, so
 * SetTarget only stores it, and Attach then fits the control to its text and sets its cursor and
 * tooltip. WidenTextsIntoRoom runs last, once every control is placed and attached.
 */
#include "about/about_dialog.h"

#include "dialogs/dialog_units.h"
#include "dialogs/text_room.h"
#include "pakuma_version.h"
#include "dialogs/program_icon.h"

#include <QCoreApplication>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace pakuma {
namespace {

// Keeps the dialog-unit rectangle's four values in order, so every helper below can take its
// geometry as one brace-initialised rectangle.
QRect InPixels(const DialogUnits& units, QRect du) { return units.Rect(du.x(), du.y(), du.width(), du.height()); }

QLabel* Static(QWidget* parent, const DialogUnits& units, const QString& text, QRect du)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(InPixels(units, du));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Plain text means a label is never read as rich text, whatever its translated wording.
    label->setTextFormat(Qt::PlainText);
    return label;
}

CHyperLink* Link(QWidget* parent, const DialogUnits& units, int id, const QString& text, QRect du)
{
    auto* link = new CHyperLink(text, parent);
    // The numeric id only forms the object name; for example, 1031 gives "control1031".
    link->setObjectName(QStringLiteral("control%1").arg(id));
    link->setGeometry(InPixels(units, du));
    link->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return link;
}

} // namespace

const QString CAboutDlg::kWebTarget = QStringLiteral("http://www.pakuma.example/index.html");
const QString CAboutDlg::kSupportTarget = QStringLiteral("mailto:support@pakuma.example");
const QString CAboutDlg::kSalesTarget = QStringLiteral("mailto:sales@pakuma.example");

CAboutDlg::CAboutDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QCoreApplication::translate("About", "About Pakuma"));
    const DialogUnits du(font());
    // The dialog is 235 by 98 dialog units, so its pixel size follows the font and cannot be
    // resized.
    setFixedSize(du.Size(235, 98));
    auto* icon = new QLabel(this);
    icon->setPixmap(ProgramIconPixmap(*this, 32));
    // The icon whole, whatever the font's units.
    QRect iconRect = du.Rect(7, 7, 21, 20);
    iconRect.setSize(iconRect.size().expandedTo(icon->sizeHint()));
    icon->setGeometry(iconRect);
    Static(this, du, QCoreApplication::translate("About", "Pakuma Version %1").arg(QStringLiteral(PAKUMA_VERSION)), {40, 7, 120, 8});
    auto* ok = new QPushButton(QCoreApplication::translate("About", "OK"), this);
    ok->setGeometry(du.Rect(178, 75, 50, 16));
    // Enter presses OK unless a link has the focus, because CHyperLink::keyPressEvent accepts
    // Enter itself.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    m_linkWeb = Link(this, du, 1031, QStringLiteral("http://www.pakuma.example/"), {40, 29, 188, 8});
    Static(this, du, QCoreApplication::translate("About", "support:"), {40, 45, 40, 8});
    Static(this, du, QCoreApplication::translate("About", "sales:"), {40, 56, 40, 8});
    m_linkSupport = Link(this, du, 1032, QStringLiteral("support@pakuma.example"), {85, 45, 143, 8});
    m_linkSales = Link(this, du, 1033, QStringLiteral("sales@pakuma.example"), {85, 55, 143, 8});
    // Targets differ from the shown text: the mail links display bare addresses, while their
    // targets carry the mailto: scheme.
    m_linkWeb->SetTarget(kWebTarget);
    m_linkSupport->SetTarget(kSupportTarget);
    m_linkSales->SetTarget(kSalesTarget);
    // The links become links once the statics exist, in control order.
    m_linkWeb->Attach();
    m_linkSupport->Attach();
    m_linkSales->Attach();
    WidenTextsIntoRoom(*this, du);
}

} // namespace pakuma
