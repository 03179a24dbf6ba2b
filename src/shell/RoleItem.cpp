#include "shell/RoleItem.h"

#include "shell/Common.h"
#include "shell/GameUtil.h"
#include "shell/comp/ColorFilter.h"
#include "shell/comp/EmbedRes.h"
#include "shell/comp/MyImage.h"
#include "shell/comp/NumImage.h"

namespace vantor {

RoleItem::RoleItem(int heroId)
    : id(heroId),
      gold(Common::getPrice("hero", std::to_string(id))),
      portrait_(place<MyImage>({}, EmbedRes::roleImg(id))),
      priceTag_(place({})) {
    priceTag_->visible = false;
    priceTag_->pointerEnabled = false;
    if (GameUtil::checkHeroUnlock(id)) return;

    portrait_->setFilter(ColorFilter::setGrayscale());
    priceTag_->place<MyImage>({-2, 108}, "image/ui/gold2.png");
    priceTag_->place<NumImage>({26, 115}, gold, "e_", NumImage::priceOffset);
}

void RoleItem::doSelect(bool selected) {
    priceTag_->visible = selected;
}

void RoleItem::unlock() {
    portrait_->setFilter(std::nullopt);
    priceTag_->removeChildren();
}

}  // namespace vantor
