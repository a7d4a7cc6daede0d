#pragma once

// Every function table of the host, for code that holds them all.
#include "hostsdk/acro_support.h"
#include "hostsdk/acro_view.h"
#include "hostsdk/as_extra.h"
#include "hostsdk/core.h"
#include "hostsdk/cos.h"
#include "hostsdk/page_pde_content.h"
#include "hostsdk/pd_model.h"
#include "hostsdk/pd_sys_font.h"
#include "hostsdk/pdf_edit_read.h"
#include "hostsdk/pdf_edit_write.h"
#include "hostsdk/pds_read.h"
#include "hostsdk/pds_write.h"
#include "hostsdk/win.h"
