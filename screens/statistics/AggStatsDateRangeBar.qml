import QtQuick
import QtQuick.Controls
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components

// The range drop-down of the aggregated-statistics page: six ranges counted from today, and Custom,
// which opens the date-range picker on the current range; cancelling it keeps the range as it was.
DropdownField {
    id: bar
    property int rangeType: 1
    property date rangeStart
    property date rangeEnd
    signal rangeChosen(int type)
    signal customChosen(date start, date end)

    objectName: "dateRangeBar"
    textRole: "label"
    model: [{label: L10n.thisWeek}, {label: L10n.thisMonth}, {label: L10n.thisYear},
            {label: L10n.lastWeek}, {label: L10n.lastMonth}, {label: L10n.lastYear}, {label: L10n.custom}]
    selectedIndex: rangeType
    onActivated: index => {
        if (index === 6) {
            currentIndex = Qt.binding(() => bar.selectedIndex)
            picker.openOn(bar.rangeStart, bar.rangeEnd)
        } else {
            bar.rangeChosen(index)
        }
    }

    AggStatsDateRangePicker {
        id: picker
        parent: Overlay.overlay
        onPicked: (start, end) => bar.customChosen(start, end)
    }
}
