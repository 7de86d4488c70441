#include "service/ServiceDatabase.h"
#include "service/ServiceRoutes.h"

// The passport server's lists of cities and of the units in a city: plain GETs.
void addPassportRoutes(ServiceRoutes& routes) {
  routes.add("passport", "/org/allcity", ServiceRoutes::Signing::None,
             [](const ServiceRequest&, ServiceContext& context) {
               return ServiceAnswer::json({{"result", true}, {"citys", context.database.cities()}});
             });
  routes.add("passport", "/org/froms", ServiceRoutes::Signing::None,
             [](const ServiceRequest& request, ServiceContext& context) {
               const std::string city = request.queryValue("cityid");
               if (city.empty() || city.size() > 18 || city.find_first_not_of("0123456789") != std::string::npos) {
                 return ServiceAnswer::json({{"result", false}, {"errorMsg", "cityid must be a number"}}, 400);
               }
               return ServiceAnswer::json(
                   {{"result", true}, {"froms", context.database.unitsOfCity(std::stoll(city))}});
             });
}
