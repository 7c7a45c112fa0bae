// The nine types of policy, as PLT:TIPO stores them.
#pragma once

#include <array>
#include <string_view>

namespace quor::policy_type {

inline constexpr std::string_view politica = "Politica";
inline constexpr std::string_view documento = "Documento";
inline constexpr std::string_view importacion = "Importacion";
inline constexpr std::string_view exportacion = "Exportacion";
inline constexpr std::string_view tabla_generica = "Tabla Generica";
inline constexpr std::string_view multiimportacion = "MultiImportacion";
inline constexpr std::string_view plantilla = "Plantilla";
inline constexpr std::string_view relacion = "Relacion";
inline constexpr std::string_view restriccion = "Restriccion";

// In the order in which they are offered.
inline constexpr std::array all = {politica,         documento, importacion, exportacion, tabla_generica,
                                   multiimportacion, plantilla, relacion,    restriccion};

}  // namespace quor::policy_type
