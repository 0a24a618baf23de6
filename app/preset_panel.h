#pragma once

#include "presets/preset_store.h"

#include <QByteArrayList>
#include <QString>

#include <functional>
#include <string>

class QComboBox;
class QWidget;

namespace pakuma {

class IModalSeam;

// The window's presets: the store of the preset file and the panel's list
// of its names. Each item keeps its name's bytes beside the text shown, so
// that a name in another character set is applied, deleted and compared as
// the file holds it. "default", the built-in preset, is always first.
class PresetPanel {
public:
    static inline const std::string kDefaultName = "default";

    CPresetStore& Store() { return m_presets; }
    // The list the names go to; before any other call.
    void SetList(QComboBox* list) { m_list = list; }

    // Another program may keep the preset file locked for up to 30 s: the
    // command runs on a thread of its own while the window paints and,
    // after a moment, modal offers to cancel. Cancelled, the command stops
    // waiting and changes nothing; false then.
    bool Run(QWidget* parent, IModalSeam& modal, const std::function<void()>& command);

    // "default" and the listing's names, the current one chosen.
    void Fill(const PresetListing& listing);
    int ChosenIndex() const;
    std::string NameAt(int index) const;
    std::string Chosen() const { return NameAt(ChosenIndex()); }
    // Takes a name off the list and chooses "default".
    void Remove(int index);
    // Adds a name at the end, chosen or not.
    enum class Choose { No, Yes };
    void Add(const std::string& name, Choose choose);
    QByteArrayList Names() const;

    // The name between quotes, as messages show it.
    static QString Quoted(const std::string& name);

private:
    CPresetStore m_presets;
    QComboBox* m_list = nullptr;
};

} // namespace pakuma
