#pragma once

#include "data/SoundCell.h"
#include "data/SoundOrganization.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// A parsed chart's events, compact: every cell of the chart in one array in
// chart order (each event's main cells, then its accompaniment), and two
// offsets into it per event. A chart of any length is two allocations, and an
// event costs 8 bytes plus 2 per cell. Moment counts are counted from the
// cells, so they always match them.
class ChartEvents {
public:
    using Cells = std::span<const SoundCell>;

    std::size_t size() const;
    bool empty() const;

    // `event` must be below size().
    Cells getMeanSoundCells(std::size_t event) const;
    Cells getAssistSoundCells(std::size_t event) const;
    // Cells that do not share the moment of the cell before them.
    int getMeanSoundNumber(std::size_t event) const;
    int getAssistSoundNumber(std::size_t event) const;
    // One event as a value of its own, as the notes hold it.
    SoundOrganization at(std::size_t event) const;
    std::vector<SoundOrganization> toVector() const;

    // Building, in chart order: beginEvent(), then the event's main cells,
    // then its accompaniment cells (never a main cell after those).
    void reserve(std::size_t events, std::size_t cells);
    void beginEvent();
    void addMeanCell(SoundCell cell);
    void addAssistCell(SoundCell cell);
    void clear();

    friend bool operator==(const ChartEvents&, const ChartEvents&) = default;

private:
    std::size_t end(std::size_t event) const;

    std::vector<SoundCell> cells_;
    std::vector<std::uint32_t> starts_; // per event: its first main cell, then its first accompaniment cell
};
