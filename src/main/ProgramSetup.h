#pragma once

// A write past the file-size limit of the process (ulimit -f) would end the
// program with SIGXFSZ, in the middle of whatever it was writing; ignored, the
// write fails with an error like a full disk's, which every writer reports
// and survives. Called first at start, before anything is written.
void ignoreFileSizeLimitSignal();

// Creates what a fresh program folder lacks: the template databases, the guide
// text and the other files the program ships.
void prepareProgramFolder();
