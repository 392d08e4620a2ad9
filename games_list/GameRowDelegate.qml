import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components

// One saved game as a row card, its cells under the table's columns: date and time, status chip
// ("Damaged" for a game that cannot be opened), start score (X01), participants in their colours (a
// team with its statistics button), winner, statistics button and the resume or replay button. A tap
// toggles the row's selection.
Item {
    id: row
    required property int index
    required property bool selected
    required property var date
    required property int status
    required property var participants
    required property var winner
    required property bool actionButton
    // The game's own rows read but the rest of it does not: its chip says so in place of its status.
    required property bool damaged
    // The row's roles; the start score is a role of the X01 table only.
    required property var model
    readonly property var points: model.points
    // The table the row belongs to, for its column widths.
    property Item table
    property bool teamButtons: true
    property real rowHeight: AppTheme.responsiveSize(80)
    signal toggled(int index)
    signal openRequested(int index)
    signal statisticsRequested(int index)
    signal teamStatisticsRequested(int index, string teamUid)

    readonly property var statusTexts: [L10n.notStarted, L10n.ongoing, L10n.finished]
    readonly property color finishedGreen: "#2e7d32"
    readonly property color ongoingBlue: "#1e88e5"

    width: ListView.view ? ListView.view.width : implicitWidth
    height: rowHeight
    objectName: "gameRow:" + index

    Rectangle {
        anchors.fill: parent
        anchors.topMargin: AppTheme.responsiveSize(4)
        anchors.bottomMargin: AppTheme.responsiveSize(4)
        radius: 12
        color: row.selected ? AppTheme.withAlpha(AppTheme.primary, 0.15) : AppTheme.surface
        border.width: row.selected ? 1.5 : 1
        border.color: row.selected ? AppTheme.primary : AppTheme.withAlpha(AppTheme.outline, 0.3)
        TapHandler {
            onTapped: row.toggled(row.index)
        }
    }

    Row {
        anchors.fill: parent
        anchors.topMargin: AppTheme.responsiveSize(4)
        anchors.bottomMargin: AppTheme.responsiveSize(4)

        Column {
            id: dateCell
            width: row.table.widthOf("date")
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 16
            rightPadding: 8
            Label {
                objectName: "dateText"
                // A narrow column shrinks the date rather than letting it run into the status.
                width: dateCell.width - dateCell.leftPadding - dateCell.rightPadding
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: AppTheme.fontSizes.bodySmall - 2
                text: row.date ? L10n.formatDate(row.date, "yMMMd") : ""
                font.pixelSize: AppTheme.fontSizes.bodyMedium
            }
            Label {
                objectName: "timeText"
                // As wide as the date and aligned as the page reads, so that a mirrored row draws it
                // under its date: unset, Qt aligns the digits to the left.
                width: dateCell.width - dateCell.leftPadding - dateCell.rightPadding
                horizontalAlignment: Text.AlignLeft
                text: row.date ? L10n.formatDate(row.date, "Hm") : ""
                color: AppTheme.onSurfaceVariant
                font.pixelSize: AppTheme.fontSizes.bodySmall
            }
        }
        Item {
            width: row.table.widthOf("status")
            height: parent.height
            Rectangle {
                readonly property color tint: row.damaged ? AppTheme.error
                                                          : (row.status === 2 ? row.finishedGreen : row.ongoingBlue)
                anchors.centerIn: parent
                width: Math.min(parent.width - 8, statusLabel.implicitWidth + 20)
                height: statusLabel.implicitHeight + 10
                radius: 16
                color: AppTheme.withAlpha(tint, 0.12)
                border.color: AppTheme.withAlpha(tint, 0.25)
                Label {
                    id: statusLabel
                    objectName: "statusText"
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.parent.width - 28)
                    text: row.damaged ? L10n.damaged : (row.statusTexts[row.status] || "")
                    color: parent.tint
                    font.bold: true
                    font.pixelSize: AppTheme.fontSizes.bodySmall
                    elide: Text.ElideRight
                }
            }
        }
        Label {
            visible: row.points !== undefined
            width: visible ? row.table.widthOf("points") : 0
            height: parent.height
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: row.points !== undefined ? String(row.points) : ""
        }
        Flickable {
            width: row.table.widthOf("participants")
            height: Math.min(60, parent.height)
            anchors.verticalCenter: parent.verticalCenter
            contentHeight: names.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Column {
                id: names
                width: parent.width
                y: Math.max(0, (60 - implicitHeight) / 2)
                Repeater {
                    model: row.participants
                    delegate: RowLayout {
                        required property var modelData
                        width: names.width
                        spacing: 6
                        NameLabel {
                            objectName: "participantName"
                            Layout.fillWidth: !teamButton.visible
                            Layout.maximumWidth: names.width - (teamButton.visible ? teamButton.width + 6 : 0)
                            horizontalAlignment: teamButton.visible ? Text.AlignRight : Text.AlignHCenter
                            text: modelData.name
                            color: modelData.color
                            font.weight: 600
                        }
                        RoundButton {
                            id: teamButton
                            objectName: "teamStatsButton"
                            visible: modelData.isTeam && row.teamButtons
                            Layout.preferredWidth: AppTheme.responsiveSize(24)
                            Layout.preferredHeight: Layout.preferredWidth
                            padding: 0
                            HoverToolTip {
                                hovered: parent.hovered
                                text: L10n.teamPlayersStats
                                wait: 0
                            }
                            onClicked: row.teamStatisticsRequested(row.index, modelData.uid)
                            background: Rectangle {
                                radius: width / 2
                                color: AppTheme.withAlpha(modelData.color, 0.15)
                                border.color: AppTheme.withAlpha(modelData.color, 0.3)
                            }
                            contentItem: Item {
                                AppIcon {
                                    anchors.centerIn: parent
                                    name: "chart"
                                    size: AppTheme.responsiveSize(12)
                                    color: modelData.color
                                }
                            }
                        }
                    }
                }
            }
        }
        Item {
            width: row.table.widthOf("winner")
            height: parent.height
            Label {
                anchors.centerIn: parent
                visible: !row.winner
                text: "-"
            }
            RowLayout {
                visible: !!row.winner
                anchors.fill: parent
                anchors.leftMargin: 8
                spacing: 10
                Rectangle {
                    objectName: "avatar"
                    readonly property color tint: row.winner ? row.winner.color : "#9e9e9e"
                    Layout.preferredWidth: AppTheme.responsiveSize(32)
                    Layout.preferredHeight: Layout.preferredWidth
                    radius: width / 2
                    color: AppTheme.withAlpha(tint, 0.12)
                    AppIcon {
                        anchors.centerIn: parent
                        name: row.winner && row.winner.isTeam ? "users" : "person"
                        size: AppTheme.responsiveSize(14)
                        color: parent.tint
                    }
                }
                NameLabel {
                    objectName: "winnerName"
                    Layout.fillWidth: true
                    text: row.winner ? row.winner.name : ""
                    font.weight: 600
                }
            }
        }
        Item {
            width: row.table.widthOf("statsButton")
            height: parent.height
            RoundButton {
                objectName: "statsButton"
                anchors.centerIn: parent
                width: AppTheme.responsiveSize(36)
                height: width
                padding: 0
                HoverToolTip {
                    hovered: parent.hovered
                    shown: parent.visualFocus
                    text: L10n.statisticsLabel
                }
                onClicked: row.statisticsRequested(row.index)
                background: Rectangle { radius: width / 2; color: AppTheme.withAlpha("#29b6f6", 0.1) }
                contentItem: Item {
                    AppIcon { anchors.centerIn: parent; name: "chart"; size: AppTheme.responsiveSize(14); color: "#29b6f6" }
                }
            }
        }
        Item {
            width: row.table.widthOf("actionButton")
            height: parent.height
            RoundButton {
                objectName: "actionButton"
                anchors.centerIn: parent
                width: AppTheme.responsiveSize(36)
                height: width
                padding: 0
                HoverToolTip {
                    hovered: parent.hovered
                    shown: parent.visualFocus
                    text: row.actionButton ? L10n.replay : L10n.resumeGame
                }
                onClicked: row.openRequested(row.index)
                background: Rectangle { radius: width / 2; color: AppTheme.withAlpha(row.finishedGreen, 0.1) }
                contentItem: Item {
                    AppIcon {
                        anchors.centerIn: parent
                        name: row.actionButton ? "undo" : "arrowRight"
                        size: AppTheme.responsiveSize(14)
                        color: row.finishedGreen
                    }
                }
            }
        }
    }
}
