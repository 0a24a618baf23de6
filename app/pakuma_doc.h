#pragma once

namespace pakuma {

// The document holds nothing: the frame owns everything the user works
// with. It is never modified, so closing never asks to save.
class CPakumaDoc {
public:
    bool OnNewDocument() { return true; }
};

} // namespace pakuma
