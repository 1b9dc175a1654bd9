// Control ids and list commands of the element dialogs, the parameter dialogs and the
// thermal-bridge dialogs.
#pragma once

// Common to the element dialogs.
inline constexpr int IDC_ELEMENT_ID = 8224;     // "要素ＩＤ"
inline constexpr int IDC_ELEMENT_TYPE = 8309;   // "種類" / "種別"
inline constexpr int IDC_ELEMENT_SPEC = 8241;   // "仕様番号"; the space dialog's "空間種別"
inline constexpr int IDC_SIM_QUANTITY = 8225;   // "積算"
inline constexpr int IDC_SIM_HEAT_LOAD = 8226;  // "熱負荷"
inline constexpr int IDC_TEXT_X = 8227;         // "テキスト表示座標"
inline constexpr int IDC_TEXT_Y = 8228;
inline constexpr int IDC_TEXT_Z = 8229;
inline constexpr int IDC_DEPENDENTS = 8230;      // "依存子要素数"
inline constexpr int IDC_SPLIT_STATE = 8231;     // "要素分割"
inline constexpr int IDC_SPLIT_CHILDREN = 8232;  // "分割要素数"
inline constexpr int IDC_SPLIT_PARENT = 8233;    // "親要素ＩＤ"
inline constexpr int IDC_VERTEX_LIST = 8235;     // the shape polygon's vertices
inline constexpr int IDC_AREA = 8238;            // "面積"
inline constexpr int IDC_VOLUME = 8239;          // "気積"
inline constexpr int IDC_POLYGON_LABEL = 8240;   // "形状を示す多角形"
inline constexpr int IDC_HEAT_BRIDGES = 8242;    // "熱橋仕様"
inline constexpr int IDC_ELEMENT_NAME = 8256;    // the space's name
inline constexpr int IDC_FLOOR_AREA = 8357;      // "延べ床面積に計上する"

// Roof slope.
inline constexpr int IDC_ROOF_START_HEIGHT = 8259;  // "始点の層相対高さ"
inline constexpr int IDC_ROOF_AZIMUTH = 8272;       // "傾斜方位角", with the direction buttons
inline constexpr int IDC_ROOF_SLOPE = 8273;         // "傾斜量" (rise per 10 m)

// Doors and windows.
inline constexpr int IDC_DEPEND_KIND = 8236;     // "依存種別"
inline constexpr int IDC_DEPEND_ID = 8237;       // "依存要素ＩＤ"
inline constexpr int IDC_OPENING_WIDTH = 8304;   // "<kind>の幅"
inline constexpr int IDC_OPENING_HEIGHT = 8305;  // "<kind>の高さ"
inline constexpr int IDC_OPENING_EDGE = 8306;  // "上端の層相対高" / "下端の層相対高"
inline constexpr int IDC_CANOPY_Y1 = 8372;     // "付庇" Y1
inline constexpr int IDC_CANOPY_Z = 8259;      // "付庇" Z
inline constexpr int IDC_START_X = 8298;       // the drawn start and end points
inline constexpr int IDC_START_Y = 8299;
inline constexpr int IDC_END_X = 8301;
inline constexpr int IDC_END_Y = 8302;

// The vertex list's context menu.
inline constexpr int ID_VERTEX_ADD = 25857;         // "追加(&A)"
inline constexpr int ID_VERTEX_DELETE = 25858;      // "削除(&D)"
inline constexpr int ID_VERTEX_INSERT = 25859;      // "挿入(&I)"
inline constexpr int ID_VERTEX_PROPERTIES = 25861;  // "プロパティ(&P)"

// The thermal-bridge list.
inline constexpr int IDC_BRIDGE_ELEMENT = 8400;  // the element's description
inline constexpr int IDC_BRIDGE_SKETCH = 8401;   // the shape with its edge numbers
inline constexpr int IDC_BRIDGE_LIST = 8402;
inline constexpr int ID_BRIDGE_PROPERTIES = 25860;

// The thermal-bridge dialog.
inline constexpr int IDC_BRIDGE_EDGE_LABEL = 8416;  // "辺番号" / "桟種類"
inline constexpr int IDC_BRIDGE_EDGE = 8417;
inline constexpr int IDC_BRIDGE_BARS = 8418;       // "桟の数"
inline constexpr int IDC_BRIDGE_STRUCTURE = 8309;  // "熱橋部位"
inline constexpr int IDC_BRIDGE_MASTER = 8420;     // "仕様番号"
inline constexpr int IDC_BRIDGE_FACTOR = 8421;     // "長さ係数"
inline constexpr int IDC_BRIDGE_LENGTH = 8422;     // "長さ"
inline constexpr int IDC_BRIDGE_LENGTH_UNIT = 8423;
