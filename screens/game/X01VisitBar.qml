import QtQuick
import Quorvel.Game
import QtQuick.Layouts
import Quorvel.Ui

// The visit of the shown participant (the viewed one, else the one to throw) while it is being
// entered: the checkout suggestions, the middle number, and the detail of the visit (the checked
// scores on the number pad, the three darts on the dart pad), each part as the face gives it.
X01VisitBarFrame {
    id: bar
    required property X01MatchFace match
    readonly property real sideWidth: AppTheme.responsiveChoice(88, 150)
    readonly property color lineColor: AppTheme.withAlpha(AppTheme.outlineVariant, (AppTheme.dark ? 100 : 70) / 255)
    readonly property bool checkedTint: !match.dartInput && match.visitChecked.length > 0

    RowLayout {
        anchors.fill: parent
        spacing: 0
        Item {
            Layout.preferredWidth: bar.sideWidth
            Layout.fillHeight: true
            X01CheckoutRouteChips {
                anchors.fill: parent
                match: bar.match
            }
            Rectangle {
                anchors.right: parent.right
                width: 1
                height: parent.height
                color: bar.lineColor
            }
        }
        X01RemainingScoreDisplay {
            objectName: "visitMiddle"
            Layout.fillWidth: true
            Layout.fillHeight: true
            number: bar.match.visitNumber
            tint: bar.match.visitTint
        }
        Item {
            objectName: "visitDetail"
            readonly property bool tinted: bar.checkedTint
            Layout.preferredWidth: bar.sideWidth
            Layout.fillHeight: true
            // The tint reaches the frame's outer corners: rounded there, square on the inner side.
            Item {
                anchors.fill: parent
                visible: bar.checkedTint
                clip: true
                Rectangle {
                    anchors.fill: parent
                    anchors.leftMargin: -bar.radius
                    radius: bar.radius
                    color: AppTheme.withAlpha(AppTheme.primary, (AppTheme.dark ? 110 : 75) / 255)
                }
            }
            Rectangle {
                anchors.left: parent.left
                width: 1
                height: parent.height
                color: bar.lineColor
            }
            X01TypedVisitDisplay {
                anchors.fill: parent
                visible: !bar.match.dartInput
                checked: bar.match.visitChecked
                sum: bar.match.visitCheckedSum
                pointsLeft: bar.match.visitPointsLeft
            }
            X01DartsVisitDisplay {
                anchors.fill: parent
                anchors.leftMargin: 1
                visible: bar.match.dartInput
                darts: bar.match.visitDartModel
                pointsLeft: bar.match.visitDartsLeft
            }
        }
    }
}
