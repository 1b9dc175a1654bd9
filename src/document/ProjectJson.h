// The project and its records as JSON, for the batch commands that print them: one object per
// record, keyed by the members' names in the code; texts in UTF-8, reserved bytes as lowercase
// hex, numbers at full precision.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

class CBuildingElement;
class CHeatBridge;
class CHeatBridgeMaster;
class CLevelCollection;
class CTamselCadDoc;
class CThermalTrans;
class C3DLineEx;

nlohmann::ordered_json ProjectToJson(const CTamselCadDoc& document);
nlohmann::ordered_json LevelToJson(const CLevelCollection& level);
nlohmann::ordered_json ElementToJson(const CBuildingElement& element);
nlohmann::ordered_json GuideLineToJson(const C3DLineEx& line);
nlohmann::ordered_json ThermalTransToJson(const CThermalTrans& spec);
nlohmann::ordered_json HeatBridgeToJson(const CHeatBridge& bridge);
nlohmann::ordered_json HeatBridgeMasterToJson(const CHeatBridgeMaster& master);

// Indented text; a byte sequence that is not UTF-8 is replaced rather than failing the dump.
std::string JsonText(const nlohmann::ordered_json& json);
