# Generated run directories for the benchmarks and the output comparison (sourced by
# level_reserves.sh and compare_outputs.sh). Each case is a batch run with the composite and
# the polygon files switched on; the data come from awk with fixed seeds, so every call makes
# the same bytes.
#   make_case NAME DIR   writes VARN.INP and the drill-hole file of case NAME into DIR
# The cases:
#   grid-1000, grid-10000, grid-32000   one level: a grid of vertical holes, one bench each
#   levels-40                           800 holes of 40 benches each (32,000 composites)
#   example                             the bundled example (examples/)
#   scatter, scatter-formats            inclined, surveyed holes at random places with five
#                                       grade labels, free-form and under card formats

BENCH_CASES="grid-1000 grid-10000 grid-32000 levels-40 example"
COMPARE_CASES="$BENCH_CASES scatter scatter-formats"
BENCH_TOP=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# grid_settings DIR: SAMPLE.PRN in free form, 20-unit benches, a square template of radius
# 100, one label and one rock code.
grid_settings() {
  cat >"$1/VARN.INP" <<'EOF'
&VARN
 BATCH_JOB = T
 INPUT_FILENAME = 'SAMPLE.PRN'
 NUMBER_OF_LABELS = 1
 BENCH_HEIGHT = 20.0
 BASE_ELEV = 0.0
 COMP_OUT_FILENAME = 'COMP.OUT'
 VARN_OUT_FILENAME = 'POLY.OUT'
 VARN_RPT_FILENAME = 'VARN.RPT'
 NVARN_SIDES = 4
 VARN_RADIUS = 100.0
 NUMBER_OF_ROCKS = 1
 ROCK_TYPE = 1.0
 ROCK_TONNAGE_FACT = 12.5
/
EOF
}

# grid_holes DIR COLUMNS ROWS SPACING LENGTH: a grid of vertical holes collared at 1000 (on a
# bench boundary), each with one assay interval over its whole LENGTH.
grid_holes() {
  awk -v cols="$2" -v rows="$3" -v step="$4" -v len="$5" 'BEGIN {
    for (r = 0; r < rows; r++) for (c = 0; c < cols; c++) {
      printf "H%05d-%04d\n", r, c
      printf "%.1f %.1f 1000.0 0.0 90.0 0\n", 5000 + r * step, 1000 + c * step
      printf "0.0 %.1f 1.0 %.3f\n", len, ((r * 7 + c * 13) % 100) / 100.0
      print " * * * * END OF HOLE * * * *"
    }
  }' >"$1/SAMPLE.PRN"
}

# scatter_settings DIR FORMATS: 10-unit benches, a hexagon of radius 40 turned by 15 degrees,
# five labels, three rock codes; FORMATS = yes reads the cards under fixed-column formats.
scatter_settings() {
  local cards
  if [ "$2" = yes ]; then
    cards=" HEADER_CARD = '(A12,3F11.2,2F7.2,I3)'
 SURVEY_CARD = '(3F9.2)'
 ASSAY_CARD = '(2F8.2,F5.1,5F9.3)'"
  else
    cards=" HEADER_CARD = 'FREE'
 SURVEY_CARD = 'FREE'
 ASSAY_CARD = 'FREE'"
  fi
  cat >"$1/VARN.INP" <<EOF
&VARN
 BATCH_JOB = T
 INPUT_FILENAME = 'SCATTER.PRN'
$cards
 NUMBER_OF_LABELS = 5
 LABEL_NAME = 'AU', 'AG', 'CU', 'PB', 'ZN'
 LABEL_UNITS = 'G/T', 'G/T', 'PCT', 'PCT', 'PCT'
 LABEL_CUTOFF = 0.5, 10.0, 0.2, 0.3, 0.4
 BENCH_HEIGHT = 10.0
 BASE_ELEV = 5.0
 COMP_OUT_FILENAME = 'COMP.OUT'
 VARN_OUT_FILENAME = 'POLY.OUT'
 VARN_RPT_FILENAME = 'VARN.RPT'
 NVARN_SIDES = 6
 VARN_AZIMUTH = 15.0
 VARN_RADIUS = 40.0
 NUMBER_OF_ROCKS = 3
 ROCK_TYPE = 1.0, 2.0, 3.0
 ROCK_TONNAGE_FACT = 0.42, 0.37, 0.385
/
EOF
}

# scatter_holes DIR FORMATS: 600 holes at random collars, azimuths and dips, two survey
# stations each, assay intervals of 2 to 7 units with grades over several decades and some
# missing values, in fixed columns that free form reads as well. FORMATS = yes puts the hole
# name on the header card; free form has it on a line of its own.
scatter_holes() {
  awk -v formats="$2" 'BEGIN {
    srand(20240613)
    for (h = 1; h <= 600; h++) {
      name = sprintf("SC-%05d", h)
      if (formats == "yes") printf "%-12s", name; else printf "%s\n", name
      az = int(rand() * 35999) / 100.0; dip = 45 + int(rand() * 4500) / 100.0
      printf "%11.2f%11.2f%11.2f%7.2f%7.2f%3d\n", 20000 + rand() * 2500, 10000 + rand() * 2500,
             1200 + rand() * 80, az, dip, 2
      len = 60 + int(rand() * 240)
      for (s = 1; s <= 2; s++) {
        az += rand() * 6 - 3; if (az < 0) az += 360; if (az >= 360) az -= 360
        az = int(az * 100) / 100.0
        dip += rand() * 4 - 2; if (dip > 90) dip = 90
        printf "%9.2f%9.2f%9.2f\n", len * s / 3.0, az, dip
      }
      for (from = 0; from < len; from = to) {
        to = from + 2 + int(rand() * 500) / 100.0
        printf "%8.2f%8.2f%5.1f", from, to, 1 + int(rand() * 3)
        for (g = 1; g <= 5; g++) {
          if (rand() < 0.05) printf "%9.2f", -999.99
          else printf "%9.3f", exp(rand() * 9 - 6) * (g == 2 ? 100 : 1)
        }
        printf "\n"
      }
      print " * * * * END OF HOLE * * * *"
    }
  }' >"$1/SCATTER.PRN"
}

make_case() {
  local name=$1 dir=$2
  mkdir -p "$dir"
  case "$name" in
    grid-1000) grid_settings "$dir"; grid_holes "$dir" 40 25 50 20 ;;
    grid-10000) grid_settings "$dir"; grid_holes "$dir" 100 100 50 20 ;;
    grid-32000) grid_settings "$dir"; grid_holes "$dir" 200 160 50 20 ;;
    levels-40) grid_settings "$dir"; grid_holes "$dir" 40 20 50 800 ;;
    example) cp "$BENCH_TOP/examples/VARN.INP" "$BENCH_TOP/examples/SAMPLE.PRN" "$dir/" ;;
    scatter) scatter_settings "$dir" no; scatter_holes "$dir" no ;;
    scatter-formats) scatter_settings "$dir" yes; scatter_holes "$dir" yes ;;
    *) echo "no case named $name" >&2; return 1 ;;
  esac
}
