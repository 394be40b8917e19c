#pragma once
// The stored half of the ad adapter interface, shared by every adapter: the two banner flags as
// plain values and the game's six popup callbacks, kept and never fired here.
#include "sdk/ads/i_zunbo_ads.h"

namespace zunbo {

class ZunboAdsStore : public IZunboAds {
 public:
  [[nodiscard]] bool IsLoadBanner() const override { return _isLoadBanner; }
  void SetIsLoadBanner(bool value) override { _isLoadBanner = value; }
  [[nodiscard]] bool IsBannerDisplay() const override { return _isBannerDisplay; }
  void SetIsBannerDisplay(bool value) override { _isBannerDisplay = value; }

  [[nodiscard]] PopupEvent& OnShowPopUpReadyToZunbo() override { return _onShowPopUpReadyToZunbo; }
  [[nodiscard]] PopupEvent& OnCloseFirstRewardPopUp() override { return _onCloseFirstRewardPopUp; }
  [[nodiscard]] PopupEvent& OnClosePopUpReadyToZunbo() override { return _onClosePopUpReadyToZunbo; }
  [[nodiscard]] PopupEvent& OnStartShowingRewardInterstitial() override { return _onStartShowingRewardInterstitial; }
  [[nodiscard]] StatusEvent& OnReceiveInterstitialRewardAdStatus() override {
    return _onReceiveInterstitialRewardAdStatus;
  }
  [[nodiscard]] PopupEvent& OnOpenAdClosed() override { return _onOpenAdClosed; }

 private:
  bool _isLoadBanner = false;
  bool _isBannerDisplay = false;
  PopupEvent _onShowPopUpReadyToZunbo, _onCloseFirstRewardPopUp, _onClosePopUpReadyToZunbo,
      _onStartShowingRewardInterstitial, _onOpenAdClosed;
  StatusEvent _onReceiveInterstitialRewardAdStatus;
};

}  // namespace zunbo
