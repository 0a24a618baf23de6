#pragma once

#include "about/hyperlink.h"

#include <QDialog>

namespace pakuma {

// "About Pakuma": the icon, the name, and links to the web page and to the
// support and sales mail addresses.
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    static const QString kWebTarget;
    static const QString kSupportTarget;
    static const QString kSalesTarget;

    explicit CAboutDlg(QWidget* parent = nullptr);

    CHyperLink* m_linkWeb;
    CHyperLink* m_linkSupport;
    CHyperLink* m_linkSales;
};

} // namespace pakuma
