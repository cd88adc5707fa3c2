// The installer's message boxes: the warning texts indexed by status code, and the boxes
// that show them. Every box beeps first, has no owner, is task-modal and has one OK button.
#pragma once
#include "status.h"

constexpr int MessageCount = 18;
extern const char* const MessageTable[MessageCount];

extern const char ErrorTitle[];    // errors and warnings
extern const char SuccessTitle[];  // the successful end of a pass

// Shows the warning of a status in a warning box.
void ShowWarning(Status status);
// The second-instance refusal: MessageTable[0] in an error box.
void ShowInstanceError();
// The end of a successful pass.
void ShowSuccess(const char* text);
