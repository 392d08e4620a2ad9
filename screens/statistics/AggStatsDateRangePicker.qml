import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components
import Quorvel.Statistics

// A range picker of our own over a month grid: weeks start on Sunday, days after today cannot be
// picked, the first tap picks a one-day range and the second its other end. The header shows the
// earlier date left and the later right. OK (or Enter) returns the range; CANCEL (or Escape)
// nothing.
Popup {
    id: picker
    property date shown: new Date()
    readonly property date today: new Date()
    readonly property date earlier: choice.earlier
    readonly property date later: choice.later
    signal picked(date start, date end)

    function openOn(start, end) {
        choice.reset(start, end)
        shown = start
        open()
    }

    DayRangeChoice { id: choice }

    modal: true
    closePolicy: Popup.CloseOnEscape
    Overlay.modal: ModalScrim {}
    PopupKeys {
        popup: picker
        defaultButton: pickerOk
    }
    anchors.centerIn: Overlay.overlay
    width: 320
    // As tall as its rows: a fixed height let the buttons run past the bottom edge over the grid's
    // last week.
    padding: 0
    background: Rectangle {
        radius: 8
        color: AppTheme.surface
        border.width: 1
        border.color: AppTheme.withAlpha(AppTheme.outline, 0.4)
    }

    contentItem: ColumnLayout {
        objectName: "dateRangePicker"
        spacing: 0
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 62
            radius: 8
            color: AppTheme.withAlpha(AppTheme.primary, 0.12)
            RowLayout {
                anchors.fill: parent
                anchors.topMargin: 16
                anchors.bottomMargin: 16
                spacing: 0
                Label {
                    objectName: "pickerStart"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    font.weight: 700
                    text: L10n.formatDate(picker.earlier, "yMMMd")
                    elide: Text.ElideRight
                    maximumLineCount: 2
                }
                Rectangle {
                    Layout.preferredWidth: 1
                    Layout.fillHeight: true
                    color: AppTheme.withAlpha(AppTheme.outline, 0.5)
                }
                Label {
                    objectName: "pickerEnd"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    font.weight: 700
                    text: L10n.formatDate(picker.later, "yMMMd")
                    elide: Text.ElideRight
                    maximumLineCount: 2
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 8
            ToolButton {
                objectName: "previousMonth"
                text: "‹"
                HoverToolTip {
                    hovered: parent.hovered
                    shown: parent.visualFocus
                    text: L10n.previousMonth
                }
                enabled: picker.shown.getFullYear() > 1900 || picker.shown.getMonth() > 0
                onClicked: picker.shown = new Date(picker.shown.getFullYear(), picker.shown.getMonth() - 1, 1)
            }
            Label {
                objectName: "monthTitle"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                font.weight: 600
                text: L10n.formatDate(new Date(grid.year, grid.month, 1), "yMMMM")
            }
            ToolButton {
                objectName: "nextMonth"
                text: "›"
                HoverToolTip {
                    hovered: parent.hovered
                    shown: parent.visualFocus
                    text: L10n.nextMonth
                }
                enabled: new Date(picker.shown.getFullYear(), picker.shown.getMonth() + 1, 1).getTime() <= picker.today.getTime()
                onClicked: picker.shown = new Date(picker.shown.getFullYear(), picker.shown.getMonth() + 1, 1)
            }
        }
        DayOfWeekRow {
            id: weekdays
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            locale: sundayFirst
            // The names in the app's language, Sunday first (27 December 2026 is a Sunday); only the
            // order of the days comes from the grid's locale.
            readonly property var names: [0, 1, 2, 3, 4, 5, 6].map(day => L10n.formatDate(new Date(2026, 11, 27 + day), "EEE"))
            readonly property real column: (availableWidth - 6 * spacing) / 7
            readonly property real widest: Math.max(...names.map(name => nameMetrics.advanceWidth(name)))
            // Arabic names its days whole: the row shrinks them all alike until the widest fits its
            // column, so that one row reads at one size.
            readonly property int namePixelSize: widest > column
                ? Math.max(8, Math.floor(nameMetrics.font.pixelSize * column / widest)) : nameMetrics.font.pixelSize
            FontMetrics {
                id: nameMetrics
                font.family: weekdays.font.family
                font.pixelSize: weekdays.font.pixelSize
                font.weight: 600
            }
            delegate: Label {
                required property int day
                objectName: "weekdayName"
                // Qt numbers Sunday 7.
                text: weekdays.names[day % 7]
                font.pixelSize: weekdays.namePixelSize
                font.weight: 600
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignHCenter
                color: AppTheme.onSurfaceVariant
            }
        }
        MonthGrid {
            id: grid
            objectName: "monthGrid"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            month: picker.shown.getMonth()
            year: picker.shown.getFullYear()
            locale: sundayFirst
            onClicked: date => choice.pick(date)
            delegate: Item {
                required property var model
                readonly property bool future: choice.isFuture(model.date)
                implicitWidth: 36
                implicitHeight: 32
                Rectangle {
                    anchors.centerIn: parent
                    width: Math.min(parent.width, parent.height) - 2
                    height: width
                    radius: width / 2
                    visible: choice.isBetween(parent.model.date, choice.earlier, choice.later)
                    color: AppTheme.withAlpha(AppTheme.primary, parent.model.month === grid.month ? 0.85 : 0.3)
                }
                Label {
                    anchors.centerIn: parent
                    text: parent.model.day
                    opacity: parent.model.month === grid.month ? (parent.future ? 0.3 : 1) : 0.35
                    color: choice.isBetween(parent.model.date, choice.earlier, choice.later) ? AppTheme.onPrimary : AppTheme.onSurface
                }
            }
        }
        DialogButtonBox {
            Layout.fillWidth: true
            // Room below the buttons for the focus ring drawn around them.
            bottomPadding: 8
            Button {
                objectName: "pickerCancel"
                text: "CANCEL"
                flat: true
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            }
            Button {
                id: pickerOk
                objectName: "pickerOk"
                text: "OK"
                flat: true
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            }
            onAccepted: {
                picker.picked(picker.earlier, picker.later)
                picker.close()
            }
            onRejected: picker.close()
        }
    }

    // Weeks of the grid and the row of day names start on Sunday in every language.
    readonly property var sundayFirst: Qt.locale("en_US")
}
