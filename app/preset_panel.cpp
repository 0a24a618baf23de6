/*
 * Runs preset-file commands on a worker thread under a cancellable wait, and keeps the combo box
 * in step with the preset names. Each item stores its name's raw bytes under kNameRole beside the
 * text from DisplayName. NameAt, Names and Chosen read those bytes back, not the displayed text.
 */
#include "app/preset_panel.h"

#include "app/modal_seam.h"
#include "presets/ini_lock.h"
#include "presets/preset_name.h"

#include <QComboBox>
#include <QCoreApplication>

#include <atomic>
#include <system_error>
#include <thread>

namespace pakuma {
namespace {

constexpr int kNameRole = Qt::UserRole;

QString WaitingForPresets()
{
    return QCoreApplication::translate("Window", "Another program is using the preset file. Waiting for it...");
}

} // namespace

bool PresetPanel::Run(QWidget* parent, IModalSeam& modal, const std::function<void()>& command)
{
    // Shared with the thread. cancelled is handed to CancelLockWaits for the command's duration,
    // and finished is polled by the wait.
    std::atomic<bool> cancelled = false;
    std::atomic<bool> finished = false;
    const auto run = [&] {
        const CancelLockWaits cancellable(cancelled);
        command();
        finished = true;
    };
    std::thread thread;
    try {
        thread = std::thread(run);
    } catch (const std::system_error&) {
        run(); // no thread to be had: the wait holds the window as it always did
    }
    // A cancelled wait only sets the flag. The command still has to return before join does.
    if (!modal.WaitFor(parent, WaitingForPresets(), [&finished] { return finished.load(); }))
        cancelled = true;
    // Not joinable when the thread could not be started and run() ran inline. The join must come
    // before returning, because run captures both flags by reference.
    if (thread.joinable())
        thread.join();
    return !cancelled;
}

void PresetPanel::Fill(const PresetListing& listing)
{
    Add(kDefaultName, Choose::No);
    for (const std::string& name : listing.names)
        Add(name, !listing.current.empty() && name == listing.current ? Choose::Yes : Choose::No);
    if (listing.current.empty())
        m_list->setCurrentIndex(0);
}

int PresetPanel::ChosenIndex() const { return m_list->currentIndex(); }

std::string PresetPanel::NameAt(int index) const
{
    const QByteArray bytes = m_list->itemData(index, kNameRole).toByteArray();
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

void PresetPanel::Remove(int index)
{
    m_list->removeItem(index);
    // Index 0 is always "default", since Fill adds it first.
    m_list->setCurrentIndex(0);
}

void PresetPanel::Add(const std::string& name, Choose choose)
{
    m_list->addItem(DisplayName(name), QByteArray(name.data(), static_cast<qsizetype>(name.size())));
    if (choose == Choose::Yes)
        m_list->setCurrentIndex(m_list->count() - 1);
}

QByteArrayList PresetPanel::Names() const
{
    QByteArrayList names;
    for (int i = 0; i < m_list->count(); ++i)
        names << m_list->itemData(i, kNameRole).toByteArray();
    return names;
}

QString PresetPanel::Quoted(const std::string& name) { return QLatin1Char('"') + DisplayName(name) + QLatin1Char('"'); }

} // namespace pakuma
