/*
 * Builds a minimal one-page PDF in memory and writes it out in binary: three objects numbered from
 * 1 in the vector's order, a cross-reference table giving each object's byte offset, and a trailer
 * that points at the table and the catalog.
 */
#include "cli/blank_pdf.h"

#include <cstdio>
#include <fstream>
#include <vector>

namespace hostapp::cli {

bool writeBlankPdf(const std::string& path) {
    const std::vector<std::string> objects{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << >> >>",
    };
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    // Each offset is taken before its object is appended, because the cross-reference entry must
    // give the byte where "N 0 obj" starts.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    // Entry 0 is the free-list head with generation 65535, so the table has objects.size() + 1 = 4
    // entries.
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t offset : offsets) {
        char entry[24];
        // Every entry is exactly 20 bytes: ten digits, space, five digits, space, "n", space,
        // newline; 24 bytes of buffer hold it and the terminator.
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        pdf += entry;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    std::ofstream out(path, std::ios::binary);
    out << pdf;
    // Flushing surfaces a failed open or write as false.
    return static_cast<bool>(out.flush());
}

}  // namespace hostapp::cli
