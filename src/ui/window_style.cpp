#include "ui/window_style.h"

#include "ui/picture.h"

#include <QGroupBox>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <qdrawutil.h>

#include <algorithm>
#include <optional>

namespace {

// A style's standard icon, asked of the style only when the icon is first
// drawn or measured. Copies share nothing: each asks for itself.
class TDeferredIconEngine : public QIconEngine {
  public:
    TDeferredIconEngine(const QStyle *style, QStyle::StandardPixmap which, const QWidget *widget)
        : style_(style), which_(which), widget_(widget) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
               QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return Icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    QIconEngine *clone() const override { return new TDeferredIconEngine(style_, which_, widget_); }
    QString key() const override { return QStringLiteral("TDeferredIconEngine"); }
    // An icon that stands for a style's picture counts as present, without
    // reading it.
    bool isNull() override { return false; }

  private:
    const QIcon &Icon() {
        if (!icon_)
            icon_ = style_ ? style_->standardIcon(which_, nullptr, widget_) : QIcon();
        return *icon_;
    }

    QPointer<const QStyle> style_;
    QStyle::StandardPixmap which_;
    QPointer<const QWidget> widget_; // the direction it points in may be the widget's
    std::optional<QIcon> icon_;
};

bool IsFusion(const QStyle &style) {
    return style.name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) == 0;
}

} // namespace

TWindowStyle::TWindowStyle(QStyle *base) : QProxyStyle(base) {}

QIcon TWindowStyle::standardIcon(StandardPixmap icon, const QStyleOption *option,
                                 const QWidget *widget) const {
    // Only a request without an option is deferred: an option is the caller's
    // and would have to be kept.
    if (icon == SP_ToolBarHorizontalExtensionButton && option == nullptr)
        return QIcon(new TDeferredIconEngine(baseStyle(), icon, widget));
    return QProxyStyle::standardIcon(icon, option, widget);
}

void TWindowStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                 QPainter *painter, const QWidget *widget) const {
    if (element == PE_FrameGroupBox && IsFusion(*baseStyle())) {
        if (groupBoxFrame_.isNull())
            groupBoxFrame_ = QPixmap::fromImage(Raster(u"fusion_groupbox"));
        if (!groupBoxFrame_.isNull()) {
            // Where Fusion puts the frame's top: three pixels down, below the
            // title line (or a check box's height, if that is more) when the
            // box has a title or a check box. Its corners and edges are six
            // pixels each.
            constexpr int kGap = 3;
            const auto *box = qobject_cast<const QGroupBox *>(widget);
            const bool bare = box != nullptr && !box->isCheckable() && box->title().isEmpty();
            const int top = bare ? kGap
                                 : std::max(pixelMetric(PM_ExclusiveIndicatorHeight),
                                            option->fontMetrics.height()) +
                                       kGap;
            const QMargins edges(6, 6, 6, 6);
            qDrawBorderPixmap(painter, option->rect.adjusted(0, top, 0, 0), edges, groupBoxFrame_,
                              groupBoxFrame_.rect(), edges, QTileRules(Qt::RepeatTile));
            return;
        }
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}
