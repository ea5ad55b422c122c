// Package shapes measures shapes.
package shapes

import "fmt"

/* Area is width
   times height. */
func Area(w, h float64) float64 {
	label := `raw
string`
	fmt.Printf("%s: %.2f\n", label, w*h)
	return w * h // done
}
