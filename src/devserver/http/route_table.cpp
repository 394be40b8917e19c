/*
 * Appends routes without looking for duplicates, so the order of registration is kept.
 */
#include "devserver/http/route_table.h"

namespace devserver {

void RouteTable::Add(std::string method, std::string path, bool needsAuth, ApiHandler handler) {
  routes_.push_back({std::move(method), std::move(path), needsAuth, std::move(handler)});
}

}  // namespace devserver
