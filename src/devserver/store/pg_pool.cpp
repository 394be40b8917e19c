/*
 * Lends out connections under one mutex: Take reuses the most recently returned idle one or opens
 * another below the limit, and Give keeps a working one or frees its slot, then wakes one waiter.
 */
#include "devserver/store/pg_pool.h"

namespace devserver {

PgPool::PgPool(std::string address, int limit) : address_(std::move(address)), limit_(limit) {
  if (limit_ < 1 || limit_ > 1000) {
    throw StoreError("a PostgreSQL pool holds 1 to 1000 connections, not " + std::to_string(limit_));
  }
}

std::unique_ptr<PgConnection> PgPool::Take() {
  std::unique_lock lock(mutex_);
  if (!freed_.wait_for(lock, kWaitLimit, [this] { return !idle_.empty() || open_ < limit_; })) {
    throw StoreError("no PostgreSQL connection came free within " + std::to_string(kWaitLimit.count()) + " s");
  }
  if (!idle_.empty()) {
    auto connection = std::move(idle_.back());
    idle_.pop_back();
    return connection;
  }
  // The slot is counted before unlocking, so a slow connect blocks nobody and cannot exceed the
  // limit; a failed connect returns it.
  ++open_;
  lock.unlock();
  try {
    return std::make_unique<PgConnection>(address_);
  } catch (...) {
    lock.lock();
    --open_;
    freed_.notify_one();
    throw;
  }
}

void PgPool::Give(std::unique_ptr<PgConnection> connection) {
  {
    std::lock_guard lock(mutex_);
    if (connection && connection->Healthy()) idle_.push_back(std::move(connection));
    else --open_;
  }
  freed_.notify_one();
}

}  // namespace devserver
