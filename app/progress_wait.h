#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace pakuma {

// How long a wait runs with the window's input held back before the
// progress box comes up: long enough that the usual few milliseconds on
// a file never flash a box, short enough to feel answered.
inline constexpr int kProgressAfterMs = 400;

// Runs the event loop, so the window keeps painting, until finished()
// is true. Input waits meanwhile; after kProgressAfterMs a window-modal
// progress box shows text and a Cancel button. False when cancelled first.
bool WaitWithProgress(QWidget* parent, const QString& text, const std::function<bool()>& finished);

} // namespace pakuma
