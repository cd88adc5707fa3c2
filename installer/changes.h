// The changes a pass makes in VenturaDir, recorded as they are made so that a failed pass can
// undo them, newest first, and leave the directory as it found it.
#pragma once

#include "file_names.h"

struct Name {
    char text[FileNameMax + 1];
};

Name Named(const char* name);
// name with its last character replaced by mark.
Name Companion(const char* name, char mark);

// Files in VenturaDir, by name.
bool ExistsHere(const char* name);
bool ReadOnlyHere(const char* name);
bool DeleteHere(const char* name);

void BeginChanges();
int ChangeMark();
// source_path copied to target in VenturaDir, block by block; the target is recorded before
// the first byte is written, so that a half copy is undone too.
bool CopyRecorded(const char* source_path, const Name& target);
bool RenameRecorded(const Name& from, const Name& to);
// name is deleted when the pass has succeeded.
bool DeleteAtEnd(const Name& name);
// Undoes the changes made after mark.
void UndoTo(int mark);
// Deletes what was to be deleted at the end; false when a file stays.
bool FinishChanges();
