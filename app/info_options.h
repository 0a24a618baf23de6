#pragma once

namespace pakuma {

// Answers --help and --version (printed, then the process ends) before any
// window or display exists; returns when neither was asked for.
void AnswerInfoOptions(int& argc, char** argv);

} // namespace pakuma
