#pragma once
// Base of every loaded asset. Content defines the concrete kinds and their providers; the
// loader and handles only see this base.
// A loaded asset is shared read-only: the loader hands it out as shared_ptr<const Asset>.

namespace salvo {

class Asset {
 public:
  virtual ~Asset();
};

}  // namespace salvo
