// Opening the job the file manager named: its header loaded or a new job
// created, another structure type's job refused, the name and number asked,
// and the structure drawn.
#pragma once

// On return either JobPath is the base path of an open job and JobHeader
// its header, or JobPath is empty (no job open). No job file is left open.
void OpenJob();

// The name and number prompts of OpenJob, not called elsewhere.
void AskJobTitle();
