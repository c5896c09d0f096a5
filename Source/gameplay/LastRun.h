#pragma once
// The most recent finished run as the records hold it, for the results screen's helpers.

struct LastRun {
    float total = 0.0f;   // "LastLevel" + "Total"; 0 when missing
    float record = 0.0f;  // "LastLevel" + "Record"; 0 when missing
    // The run's time is the best time: a new record (also with no records at all).
    bool IsNewBest() const { return record >= total; }
};

// Reads "Stats_Records"; keys of the wrong type count as missing and write a trace line.
LastRun ReadLastRun(const char* className);
