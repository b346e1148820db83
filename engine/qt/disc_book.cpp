#include "engine/qt/disc_book.hpp"

#include <QPainter>

#include <functional>

namespace engine::qt {

std::size_t DiscBook::KeyHash::operator()(const Key& key) const {
  const auto [picture, width, height] = key;
  return std::hash<qint64>{}(picture) ^ (std::hash<int>{}(width) << 1) ^ (std::hash<int>{}(height) << 17);
}

const QImage& DiscBook::disc(const QImage& picture, int width, int height) {
  const Key key{picture.cacheKey(), width, height};
  if (auto found = discs_.find(key); found != discs_.end()) {
    order_.splice(order_.begin(), order_, found->second.second);
    return found->second.first;
  }
  QImage cut(width, height, QImage::Format_ARGB32_Premultiplied);
  cut.fill(Qt::transparent);
  {
    // A clip path would cut a jagged edge; the scaled picture as the brush of an antialiased
    // ellipse keeps it smooth.
    QPainter painter(&cut);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    painter.drawEllipse(QRectF(0, 0, width, height));
  }
  if (discs_.size() >= capacity) {
    discs_.erase(order_.back());
    order_.pop_back();
  }
  order_.push_front(key);
  return discs_.emplace(key, std::make_pair(std::move(cut), order_.begin())).first->second.first;
}

}  // namespace engine::qt
